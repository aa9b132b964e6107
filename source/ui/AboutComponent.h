#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace ui
{
/** The About panel, 720 x 700: the logo, a violet-to-cyan rule and the read-only, scrollable
    aboutText in textHeight-pixel type. Message thread only. */
class AboutComponent : public juce::Component
{
public:
    explicit AboutComponent (float textHeight);

    void paint (juce::Graphics& g) override;
    void resized() override;

    const juce::TextEditor& getTextEditor() const noexcept { return textEditor; }

private:
    juce::Image logo;
    juce::TextEditor textEditor;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AboutComponent)
};
} // namespace ui
