#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace ui
{
/** The play/stop button: its toggle state is the transport (on = playing). Shows a
    green-washed "PLAY" with a triangle while stopped, a lit "STOP" with a square while playing.
    Clicks and toggling are the owner's. */
class TransportButton : public juce::Button
{
public:
    explicit TransportButton (const juce::String& name);

    void paintButton (juce::Graphics& g, bool highlighted, bool down) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TransportButton)
};
} // namespace ui
