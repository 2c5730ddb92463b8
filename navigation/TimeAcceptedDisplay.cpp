/*
 * Colours the lamp from the parsed answer. An empty payload leaves the earlier colour, and
 * Form_InitialTime must already exist.
 */
#include "navigation/TimeAcceptedDisplay.h"

#include "navigation/InitialTimeWindow.h"
#include "navigation/TimeAccepted.h"
#include "platform/Lamp.h"

void showTimeAccepted(const uint8_t* payload, int length)
{
    const std::optional<bool> accepted = parseTimeAccepted(payload, length);
    if (!accepted)
        return;
    Form_InitialTime->Shape_TimeAccepted->setBrushColor(timeAcceptedColor(*accepted));
}
