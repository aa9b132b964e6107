/*
 * Drives the button's light. Each toggle-state change hands the new target to the fade, and a 16
 * ms timer steps the fade until step reports it is done. Every new value is written to the litAmt
 * property and reported through onLitChange.
 */
#include "ui/AnimatedButton.h"

#include "ui/LitAmount.h"

namespace ui
{
AnimatedButton::AnimatedButton (const juce::String& buttonText)
    : juce::TextButton (buttonText)
{
}

AnimatedButton::~AnimatedButton() { stopTimer(); }

void AnimatedButton::buttonStateChanged()
{
    const auto target = getToggleState() ? 1.0f : 0.0f;
    const auto wasInitialised = fade.isInitialised();
    const auto mustFade = fade.stateChanged (target);

    // Before the fade is initialised, the value is published at once rather than animated. Later
    // changes start the timer only when stateChanged says a fade is needed and the timer is not
    // already running.
    if (! wasInitialised)
        publishLit();
    else if (mustFade && ! isTimerRunning())
        startTimer (16);
}

void AnimatedButton::timerCallback()
{
    // Even the last step publishes and repaints, so the final value is drawn before the timer
    // stops.
    if (! fade.step (getToggleState() ? 1.0f : 0.0f))
        stopTimer();

    publishLit();
    repaint();
}

void AnimatedButton::publishLit()
{
    getProperties().set (litAmtProperty, (double) fade.getLit());

    if (onLitChange)
        onLitChange();
}
} // namespace ui
