#include "platform/FontsEarly.h"

#include <fontconfig/fontconfig.h>

// Qt reads the configuration with FcInit too, and finds it read: two that
// meet half-way each read it, and one copy is kept.
FontsEarly::FontsEarly()
    : loading_([] { FcInit(); })
{
}

FontsEarly::~FontsEarly()
{
    loading_.join();
}
