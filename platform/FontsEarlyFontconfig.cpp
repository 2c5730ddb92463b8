#include "platform/FontsEarly.h"

#include <fontconfig/fontconfig.h>

// Qt sets the fonts up through FcInit too, and finds them set up.
FontsEarly::FontsEarly()
    : loading_([] { FcInit(); })
{
}

FontsEarly::~FontsEarly()
{
    wait();
}

void FontsEarly::wait()
{
    if (loading_.joinable())
        loading_.join();
}
