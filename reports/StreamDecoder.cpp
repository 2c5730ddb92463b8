#include "reports/StreamDecoder.h"

void StreamDecoder::finish()
{
    if (assembler_.inFrame != 0)
        ++stats_.framesCutShort;
    else if (assembler_.dlePending != 0 && !overrunTail_)
        ++stats_.bytesOutsideFrames; // a lone DLE, its partner never came
}
