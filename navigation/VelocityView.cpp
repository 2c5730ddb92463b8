/*
 * Formats three velocity components to two decimals with the captions for their coordinate system.
 * The captions and labels are views of string literals, so they stay valid after the view is
 * returned.
 */
#include "navigation/VelocityView.h"

#include "platform/NumberText.h"

VelocityView ecefVelocityView(const Velocity& velocity)
{
    static const char* const axes[3] = {"X", "Y", "Z"};
    VelocityView view;
    view.groupCaption = "ECEF Velocity";
    view.groupHint = "Velocity: Packet 43";
    for (int i = 0; i < 3; ++i) {
        view.label[i] = axes[i];
        NumberText(view.value[i]).fixed(double(velocity.v[i]), 2);
    }
    return view;
}

VelocityView enuVelocityView(const Velocity& velocity)
{
    static const char* const positiveWords[3] = {"East", "North", "Up"};
    static const char* const negativeWords[3] = {"West", "South", "Down"};
    VelocityView view;
    view.groupCaption = "ENU Velocity";
    view.groupHint = "Velocity: Packet 56";
    for (int i = 0; i < 3; ++i) {
        float value = velocity.v[i];
        view.label[i] = positiveWords[i];
        // The sign moves from the number into the word: -1.5 in the first row becomes "West" with
        // 1.50. Zero is not below zero and keeps "East".
        if (value < 0) {
            value = -value;
            view.label[i] = negativeWords[i];
        }
        NumberText(view.value[i]).fixed(double(value), 2);
    }
    return view;
}
