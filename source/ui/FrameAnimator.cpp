/*
 * Runs the owner's onFrame once per timer tick and stops the timer as soon as onFrame is empty or
 * returns false.
 */
#include "ui/FrameAnimator.h"

namespace ui
{
FrameAnimator::~FrameAnimator()
{
    onFrame = nullptr;
    stopTimer();
}

void FrameAnimator::timerCallback()
{
    if (! onFrame || ! onFrame())
        stopTimer();
}
} // namespace ui
