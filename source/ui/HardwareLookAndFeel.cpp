/*
 * Draws the app's hardware-style controls through one shared JUCE look-and-feel. Buttons, toggles,
 * sliders, combo boxes and popup section headers go to the surface, knob, text and tempo-display
 * painters. Each button's light comes from getLitAmount, so animated controls draw mid-transition.
 * The constructor installs the embedded typeface as the default sans-serif face and sets the
 * colour scheme. Button and label text get fonts from fontForText, so strings the embedded face
 * cannot draw switch to the fallback font.
 */
#include "ui/HardwareLookAndFeel.h"

#include "UiData.h"
#include "ui/FontFallback.h"
#include "ui/Glow.h"
#include "ui/KnobPainter.h"
#include "ui/LcdTempoDisplay.h"
#include "ui/LitAmount.h"
#include "ui/Palette.h"
#include "ui/SurfacePainters.h"
#include "ui/TextPainters.h"

namespace ui
{
namespace
{
// Draws a 38 by 18 track at x 5 and the given top, then a 14-pixel thumb that slides from x 7 when
// unlit to x 27 when fully lit. Example: lit 0.5 puts the thumb's left edge at 17.
void drawSlideSwitch (juce::Graphics& g, juce::ToggleButton& button, float top)
{
    const auto tick = button.findColour (juce::ToggleButton::tickColourId);
    // Clamped to 0..1 so the thumb stays within its 20-pixel travel and the layer opacity stays
    // within range.
    const auto lit = juce::jlimit (0.0f, 1.0f, getLitAmount (button));
    const juce::Rectangle<float> track (5.0f, top, 38.0f, 18.0f);

    drawRecessedWell (g, track, 9.0f);

    // Below this threshold the glow and coloured fill are skipped.
    if (lit > 0.004f)
    {
        juce::Path outline;
        outline.addRoundedRectangle (track, 9.0f);
        drawGlow (g, outline, tick.withAlpha (lit * 0.55f), 7);

        // A layer is as large as the clip: keep it to the track.
        const juce::Graphics::ScopedSaveState layerClip (g);
        g.reduceClipRegion (track.getSmallestIntegerContainer());
        // The fill and its top shade line are drawn into one layer at opacity lit, so the layer as
        // a whole fades with the lit amount.
        g.beginTransparencyLayer (lit);
        g.setGradientFill ({ tick.interpolatedWith (juce::Colours::black, 0.3f), 0.0f, top, tick,
                             0.0f, top + 18.0f, false });
        g.fillRoundedRectangle (track, 9.0f);
        g.setColour (juce::Colours::black.withAlpha (0.3f));
        g.drawLine (14.0f, top + 1.0f, 34.0f, top + 1.0f, 1.2f);
        g.endTransparencyLayer();
    }

    const auto x = lit * 20.0f + 7.0f;
    const auto y = top + 2.0f;

    // A dark disc offset slightly down sits under the thumb as its shadow.
    g.setColour (juce::Colours::black.withAlpha (0.5f));
    g.fillEllipse (x - 0.4f, y + 0.8f, 14.8f, 14.8f);

    juce::ColourGradient body (juce::Colour (0xFF4D5058), x + 5.6f, y + 4.48f,
                               juce::Colour (0xFF16171B), x + 14.0f, y + 14.0f, true);
    body.addColour (0.6, juce::Colour (0xFF2A2C31));
    g.setGradientFill (body);
    g.fillEllipse (x, y, 14.0f, 14.0f);

    g.setColour (juce::Colours::white.withAlpha (0.35f));
    g.drawLine (x + 3.5f, y + 1.0f, x + 10.5f, y + 1.0f, 1.0f);
}

// Draws a 6-pixel well centred vertically. The lit fill runs from the left edge to the thumb, with
// a faint halo 8 pixels high behind it. A 15-pixel round thumb sits at sliderPos, clamped to the
// track.
void drawTrack (juce::Graphics& g, int x, int y, int width, int height, float sliderPos,
                juce::Slider& slider)
{
    const auto left = (float) x;
    const auto right = (float) (x + width);
    const auto cy = (float) y + (float) height / 2.0f;

    drawRecessedWell (g, { left, cy - 3.0f, (float) width, 6.0f }, 3.0f);

    auto fill = slider.findColour (juce::Slider::trackColourId);

    // A track colour with alpha below 0x28 (40 of 255) is replaced with emerald, so a nearly
    // transparent track colour still shows a visible fill.
    if (fill.getAlpha() < 0x28)
        fill = Palette::emerald;

    const auto thumbX = juce::jlimit (left, right, sliderPos);
    const auto litWidth = juce::jmax (thumbX - left, 0.0f);

    g.setColour (fill.withAlpha (0.35f));
    g.fillRoundedRectangle (left, cy - 4.0f, litWidth, 8.0f, 3.5f);
    g.setColour (fill);
    g.fillRoundedRectangle (left, cy - 3.0f, litWidth, 6.0f, 3.0f);

    g.setGradientFill ({ juce::Colour (0xFF4A4D55), thumbX - 7.5f, cy - 7.5f,
                         juce::Colour (0xFF131418), thumbX - 7.5f, cy + 7.5f, false });
    g.fillEllipse (thumbX - 7.5f, cy - 7.5f, 15.0f, 15.0f);
    g.setColour (juce::Colours::white.withAlpha (0.35f));
    g.drawEllipse (thumbX - 7.0f, cy - 7.0f, 14.0f, 14.0f, 1.0f);
}
} // namespace

HardwareLookAndFeel::HardwareLookAndFeel()
{
    // Makes the embedded Space Grotesk data the default sans-serif face for fonts that use the
    // default name.
    setDefaultSansSerifTypeface (juce::Typeface::createSystemTypefaceFor (
        UiData::SpaceGroteskMedium_ttf, (size_t) UiData::SpaceGroteskMedium_ttfSize));

    setColour (juce::TextButton::buttonOnColourId, Palette::emerald);
    setColour (juce::TextButton::textColourOffId, juce::Colour (0xFFC0C4D0));
    setColour (juce::TextButton::textColourOnId, juce::Colour (0xFF07120D));
    setColour (juce::ToggleButton::textColourId, juce::Colour (0xFFAEB2C0));
    setColour (juce::ToggleButton::tickColourId, Palette::emerald);
}

void HardwareLookAndFeel::drawButtonBackground (juce::Graphics& g, juce::Button& button,
                                                const juce::Colour&, bool highlighted, bool down)
{
    // The background colour JUCE passes in is ignored. The face is tinted from buttonOnColourId in
    // proportion to the lit amount.
    drawButtonFace (g, button.getLocalBounds().toFloat(), getLitAmount (button),
                    button.findColour (juce::TextButton::buttonOnColourId), highlighted, down);
}

juce::Font HardwareLookAndFeel::getTextButtonFont (juce::TextButton& button, int buttonHeight)
{
    // Example: a 30-pixel-high button gives 18.6, capped at 16.5.
    return fontForText (button.getButtonText(), juce::jmin ((float) buttonHeight * 0.62f, 16.5f));
}

void HardwareLookAndFeel::drawButtonText (juce::Graphics& g, juce::TextButton& button,
                                          bool highlighted, bool)
{
    const auto lit = getLitAmount (button);
    auto colour = button.findColour (juce::TextButton::textColourOffId)
                      .interpolatedWith (button.findColour (juce::TextButton::textColourOnId), lit);

    // Hover brightens only buttons less than half lit.
    if (highlighted && lit < 0.5f)
        colour = colour.brighter (0.4f);

    // A positive fontSize property sets the size; a zero, negative, missing or NaN value fails the
    // test below. Otherwise the size is half the button height, capped at 13. Example: a 22-pixel
    // button gets 11.
    auto height = (double) button.getProperties().getWithDefault (fontSizeProperty, 0.0);

    if (! (height > 0.0))
        height = juce::jmin (button.getHeight() * 0.5, 13.0);

    const juce::Graphics::ScopedSaveState state (g);
    g.setFont (fontForText (button.getButtonText(), (float) height));
    g.setColour (colour);
    g.drawText (button.getButtonText(), button.getLocalBounds(), juce::Justification::centred,
                true);
}

void HardwareLookAndFeel::drawToggleButton (juce::Graphics& g, juce::ToggleButton& button,
                                            bool highlighted, bool)
{
    const auto height = button.getHeight();
    const juce::Graphics::ScopedSaveState state (g);

    // Centres the 18-pixel track vertically: its top is half the height minus 9.
    drawSlideSwitch (g, button, (float) height / 2.0f - 9.0f);

    auto colour = button.findColour (juce::ToggleButton::textColourId);

    if (highlighted)
        colour = colour.brighter (0.3f);

    g.setFont (juce::Font (14.0f).boldened());
    // The label starts at x 52, clear of the switch track, which ends at x 43.
    drawShadowedText (g, button.getButtonText(),
                      { 52, 0, juce::jmax (button.getWidth() - 52, 0), height },
                      juce::Justification::centredLeft, colour);
}

void HardwareLookAndFeel::drawPopupMenuSectionHeader (juce::Graphics& g,
                                                      const juce::Rectangle<int>& area,
                                                      const juce::String& sectionName)
{
    const juce::Graphics::ScopedSaveState state (g);
    const auto left = (float) area.getX() + 10.0f;
    const auto right = (float) area.getRight() - 10.0f;

    // The same violet-to-cyan rule as the About panel, 1.5 pixels high and inset 10 pixels on each
    // side.
    g.setGradientFill ({ Palette::violet.withAlpha (0.55f), left, 0.0f,
                         Palette::cyan.withAlpha (0.55f), right, 0.0f, false });
    g.fillRect (juce::Rectangle<float> (left, (float) area.getY() + 4.0f,
                                        (float) area.getWidth() - 20.0f, 1.5f));

    g.setColour (juce::Colour (0xFFE8E8F0));
    g.setFont (juce::Font (13.5f).boldened());
    // The text box starts 4 pixels down, at the rule, with 12-pixel side margins. jmax keeps small
    // areas from going negative.
    g.drawText (sectionName,
                juce::Rectangle<int> { area.getX() + 12, area.getY() + 4,
                                       juce::jmax (area.getWidth() - 24, 0),
                                       juce::jmax (area.getHeight() - 4, 0) },
                juce::Justification::centredLeft, true);
}

juce::Font HardwareLookAndFeel::getPopupMenuFont() { return juce::Font (16.0f); }

void HardwareLookAndFeel::drawComboBox (juce::Graphics& g, int width, int height, bool, int, int,
                                        int, int, juce::ComboBox&)
{
    const juce::Graphics::ScopedSaveState state (g);
    drawRecessedWell (g, { 0.0f, 0.0f, (float) width, (float) height }, 4.0f);

    // The chevron is centred 14 pixels in from the right edge and stroked with butt ends.
    const auto cx = (float) width - 14.0f;
    const auto cy = (float) height / 2.0f;
    juce::Path chevron;
    chevron.startNewSubPath (cx - 4.0f, cy - 2.0f);
    chevron.lineTo (cx, cy + 2.5f);
    chevron.lineTo (cx + 4.0f, cy - 2.0f);

    g.setColour (juce::Colour (0xFF7F8496));
    g.strokePath (chevron, juce::PathStrokeType (1.6f, juce::PathStrokeType::mitered,
                                                 juce::PathStrokeType::butt));
}

juce::Font HardwareLookAndFeel::getComboBoxFont (juce::ComboBox&) { return juce::Font (14.5f); }

juce::Font HardwareLookAndFeel::getLabelFont (juce::Label& label)
{
    return fontForText (label.getText(), juce::jmin ((float) label.getHeight() * 0.72f, 15.5f));
}

void HardwareLookAndFeel::drawLinearSlider (juce::Graphics& g, int x, int y, int width, int height,
                                            float sliderPos, float, float,
                                            juce::Slider::SliderStyle, juce::Slider& slider)
{
    const juce::Graphics::ScopedSaveState state (g);

    // A slider named "bpm" is drawn as the tempo display instead of a track; the name is the only
    // switch between them.
    if (slider.getName() == "bpm")
        drawLcdTempoDisplay (g, { x, y, width, height }, slider);
    else
        drawTrack (g, x, y, width, height, sliderPos, slider);
}

void HardwareLookAndFeel::drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height,
                                            float sliderPosProportional, float, float,
                                            juce::Slider& slider)
{
    // A range symmetric around zero is passed to drawKnob as bipolar. Example: -1..1 gives a sum
    // of 0, but 0..1 does not.
    const auto bipolar = std::abs (slider.getMinimum() + slider.getMaximum()) < 0.001;
    drawKnob (g, juce::Rectangle<int> (x, y, width, height).toFloat(), sliderPosProportional,
              slider.findColour (juce::Slider::rotarySliderFillColourId), bipolar);
}

HardwareLookAndFeel& getHardwareLookAndFeel()
{
    // Created on the first call; every caller gets the same instance.
    static HardwareLookAndFeel instance;
    return instance;
}
} // namespace ui
