/*
 * Builds and draws the About panel. The constructor sets up a read-only text editor that holds
 * aboutText and fixes the panel's size. paint draws the background, the logo and the rule behind
 * the editor. resized places the editor below the rule so the painted parts stay visible above the
 * text.
 */
#include "ui/AboutComponent.h"

#include "UiData.h"
#include "ui/AboutText.h"
#include "ui/Palette.h"

namespace ui
{
AboutComponent::AboutComponent (float textHeight)
    : logo (juce::ImageCache::getFromMemory (UiData::logo_png, UiData::logo_pngSize))
{
    // Word wrap is on, so long paragraphs of aboutText wrap instead of scrolling sideways.
    textEditor.setMultiLine (true, true);
    textEditor.setReadOnly (true);
    textEditor.setCaretVisible (false);
    // The background and both outline colours are made transparent so the painted gradient shows
    // through the editor.
    textEditor.setColour (juce::TextEditor::backgroundColourId, juce::Colours::transparentBlack);
    textEditor.setColour (juce::TextEditor::outlineColourId, juce::Colours::transparentBlack);
    textEditor.setColour (juce::TextEditor::focusedOutlineColourId,
                          juce::Colours::transparentBlack);
    textEditor.setColour (juce::TextEditor::textColourId, juce::Colour (0xFFE8E8F0));
    textEditor.setFont (juce::Font (textHeight));
    // false: setting this initial text sends no change notification.
    textEditor.setText (aboutText(), false);
    addAndMakeVisible (textEditor);

    setSize (720, 700);
}

void AboutComponent::paint (juce::Graphics& g)
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();

    g.setGradientFill (
        { Palette::panel.brighter (0.08f), 0.0f, 0.0f, juce::Colour (0xFF0A0A0F), 0.0f, h, false });
    g.fillAll();

    // The logo is skipped when decoding the embedded image failed.
    if (logo.isValid())
        g.drawImage (logo, { w / 2.0f - 62.0f, 16.0f, 124.0f, 48.0f },
                     juce::RectanglePlacement::centred);

    g.setGradientFill ({ Palette::violet.withAlpha (0.5f), 40.0f, 0.0f,
                         Palette::cyan.withAlpha (0.5f), w - 40.0f, 0.0f, false });
    g.fillRect (juce::Rectangle<float> (40.0f, 74.0f, w - 80.0f, 1.0f));
}

void AboutComponent::resized()
{
    // The editor starts at y 96, below the rule at y 74. jmax keeps the size non-negative when the
    // panel is narrower than the 36 pixels of side margin or shorter than 106.
    textEditor.setBounds (18, 96, juce::jmax (getWidth() - 36, 0),
                          juce::jmax (getHeight() - 106, 0));
}
} // namespace ui
