#include "reports/StreamDecoder.h"

void StreamDecoder::finish()
{
    if (inFrame_)
        ++stats_.framesCutShort;
    inFrame_ = false;
}
