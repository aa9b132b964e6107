#pragma once

#include <juce_events/juce_events.h>

#include <functional>

namespace ui
{
/** A frame timer: the owner sets onFrame and calls startTimer (16) when an animation should
    run; each tick calls onFrame until it returns false (or is empty), then the timer stops.
    Message thread only. */
class FrameAnimator : public juce::Timer
{
public:
    FrameAnimator() = default;
    ~FrameAnimator() override;

    /** One animation frame; returns true while more frames are wanted. */
    std::function<bool()> onFrame;

    void timerCallback() override;

private:
    JUCE_DECLARE_NON_COPYABLE (FrameAnimator)
};
} // namespace ui
