/*
 * Tests the lit animation shared by AnimatedButton and AnimatedToggle. The first toggle state
 * shows at once; later changes fade the lit amount stored in litAmtProperty over timer ticks, and
 * onLitChange fires on each step. Timer callbacks are called by hand, so every tick is
 * deterministic. FrameAnimator is checked to stop when its frame callback returns false or is
 * missing.
 */
#include "UiTestHelpers.h"
#include "ui/AnimatedButton.h"
#include "ui/AnimatedToggle.h"
#include "ui/FrameAnimator.h"
#include "ui/LitAmount.h"

namespace
{
double litProperty (const juce::Button& button)
{
    // -1 marks the property as never set, a value no lit amount takes.
    return (double) button.getProperties().getWithDefault (ui::litAmtProperty, -1.0);
}

// Ticks the timer until it stops; returns the number of ticks.
template <typename Widget>
int runFade (Widget& widget)
{
    int ticks = 0;

    // The 100-tick cap turns a fade that never settles into a wrong count instead of a hung test.
    while (widget.isTimerRunning() && ticks < 100)
    {
        widget.timerCallback();
        ++ticks;
    }

    return ticks;
}
} // namespace

TEST (AnimatedWidgets, FirstStateShowsAtOnce)
{
    ui::AnimatedToggle toggle ("Key lock");
    EXPECT_EQ (litProperty (toggle), -1.0) << "no property before the first state";
    toggle.setToggleState (true, juce::dontSendNotification);
    EXPECT_EQ (litProperty (toggle), 1.0);
    EXPECT_FALSE (toggle.isTimerRunning());

    ui::AnimatedButton button ("Auto");
    int litChanges = 0;
    button.onLitChange = [&] { ++litChanges; };
    // onLitChange fires only once, for the jump to 1.
    button.setToggleState (true, juce::sendNotification);
    EXPECT_EQ (litProperty (button), 1.0);
    EXPECT_EQ (litChanges, 1);
    EXPECT_FALSE (button.isTimerRunning());
}

TEST (AnimatedWidgets, FadesSettleExactlyInTenAndElevenTicks)
{
    ui::AnimatedButton button ("Freeze");
    int litChanges = 0;
    button.onLitChange = [&] { ++litChanges; };
    button.setToggleState (false, juce::dontSendNotification);
    button.setToggleState (true, juce::dontSendNotification); // first state seen: on, at once
    button.setToggleState (false, juce::dontSendNotification);
    ASSERT_TRUE (button.isTimerRunning());
    button.timerCallback();
    EXPECT_NEAR (litProperty (button), 0.6, 1e-6);
    // One manual tick plus runFade's ticks makes 10: the button falls from 1 to 0 in 10 ticks,
    // reaching 0.6 after the first. onLitChange fires for the initial jump and for each of the 10
    // steps.
    EXPECT_EQ (runFade (button) + 1, 10);
    EXPECT_EQ (litProperty (button), 0.0);
    EXPECT_EQ (litChanges, 1 + 10);

    ui::AnimatedToggle toggle ("Smooth");
    toggle.setToggleState (true, juce::dontSendNotification);
    toggle.setToggleState (false, juce::dontSendNotification);
    // Returning to the displayed state before any tick leaves nothing to animate.
    toggle.setToggleState (true, juce::dontSendNotification);
    EXPECT_LE (runFade (toggle), 1) << "back at its target: nothing to fade";
    EXPECT_EQ (litProperty (toggle), 1.0);
    toggle.setToggleState (false, juce::dontSendNotification);
    toggle.timerCallback();
    // The toggle fades more slowly than the button: 0.65 after the first tick and 11 ticks in all.
    EXPECT_NEAR (litProperty (toggle), 0.65, 1e-6);
    EXPECT_EQ (runFade (toggle) + 1, 11);
    EXPECT_EQ (litProperty (toggle), 0.0);
}

TEST (AnimatedWidgets, QuickOnOffRisesALittleAndFallsBack)
{
    ui::AnimatedButton button ("Click");
    button.setToggleState (true, juce::dontSendNotification);
    button.setToggleState (false, juce::dontSendNotification);
    runFade (button);

    button.setToggleState (true, juce::dontSendNotification);
    button.timerCallback();
    button.timerCallback();
    // After three ticks of roughly 16 ms, switching off must reverse from the partial level rather
    // than from full.
    button.timerCallback(); // about 48 ms
    const auto peak = button.getLit();
    button.setToggleState (false, juce::dontSendNotification);
    runFade (button);

    EXPECT_GT (peak, 0.5f);
    EXPECT_LT (peak, 1.0f);
    EXPECT_EQ (button.getLit(), 0.0f);
}

TEST (AnimatedWidgets, HoverStartsNoTimer)
{
    ui::AnimatedButton button ("Auto");
    button.setToggleState (true, juce::dontSendNotification);
    // Hover state changes leave the lit amount alone, so no timer starts.
    button.setState (juce::Button::buttonOver);
    EXPECT_FALSE (button.isTimerRunning());
    button.setState (juce::Button::buttonNormal);
    EXPECT_FALSE (button.isTimerRunning());
}

TEST (FrameAnimator, RunsUntilTheFrameSaysDone)
{
    ui::FrameAnimator animator;
    animator.startTimer (16);
    animator.timerCallback();
    EXPECT_FALSE (animator.isTimerRunning()) << "an empty onFrame stops at the first tick";

    int frames = 0;
    // onFrame returns whether to keep running. The third call returns false and stops the timer
    // after three frames.
    animator.onFrame = [&] { return ++frames < 3; };
    animator.startTimer (16);
    while (animator.isTimerRunning())
        animator.timerCallback();
    EXPECT_EQ (frames, 3);
}
