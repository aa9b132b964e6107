/*
 * Paints the editor background back to front: the chassis, the logo, the title and status LED, the
 * panel frames at the rectangles stored by resized(), glows around controls and cards, captions,
 * and the level meter. Child components paint over all of this. Captions are placed relative to
 * their controls' bounds, so they follow the layout without any extra positioning. The logo's
 * shadowed image is built once and cached in a static that every editor in the process shares, and
 * it is rebuilt only when the displayed height changes.
 */
#include "editor/ChordCard.h"
#include "editor/ChordsEditor.h"
#include "editor/MonitorStrip.h"
#include "processor/ChordsProcessor.h"
#include "ui/Painters.h"

namespace
{
const juce::Colour labelGrey { 0xFF868BA0 };

// The logo's displayed width; its height follows the image's aspect ratio.
constexpr int logoWidth = 87;
// Transparent border that holds the shadow's blur and offset around the enlarged logo.
constexpr int glowMargin = 18;

/** The logo at three times its displayed size with a soft drop shadow around (not under) it,
    cached process-wide and rebuilt only when the displayed height changes. */
const juce::Image& getLogoGlow (const juce::Image& logo, int height)
{
    struct Cache
    {
        int width = 0;
        int height = 0;
        juce::Image glow;
    };
    static Cache cache;

    if (cache.glow.isValid() && cache.width == logoWidth && cache.height == height)
        return cache.glow;

    // Drawn at three times the display size, then scaled down in paintLogo() for a sharper result.
    juce::Image large (juce::Image::ARGB, logoWidth * 3, height * 3, true);
    {
        juce::Graphics g (large);
        g.drawImage (logo, large.getBounds().toFloat(), juce::RectanglePlacement::stretchToFit);
    }

    juce::Image glow (juce::Image::ARGB, large.getWidth() + 2 * glowMargin,
                      large.getHeight() + 2 * glowMargin, true);
    {
        juce::Graphics g (glow);
        g.setOrigin (glowMargin, glowMargin);
        juce::DropShadow (juce::Colours::black.withAlpha (0.35f), 6, { 3, 6 })
            .drawForImage (g, large);
    }

    {
        const juce::Image::BitmapData source (large, juce::Image::BitmapData::readOnly);
        juce::Image::BitmapData target (glow, juce::Image::BitmapData::readWrite);

        // Scales the shadow's alpha by (1 − logo coverage) under each logo pixel, so there is no
        // shadow under opaque pixels and only part of it under soft edges. Example: coverage 0.5
        // and shadow alpha 200 give 100.
        for (int y = 0; y < large.getHeight(); ++y)
        {
            for (int x = 0; x < large.getWidth(); ++x)
            {
                const auto cover = source.getPixelColour (x, y).getFloatAlpha();
                if (cover <= 0.0f)
                    continue;

                const auto shadow = target.getPixelColour (x + glowMargin, y + glowMargin);
                const auto alpha =
                    juce::jmin (255, juce::roundToInt (shadow.getAlpha() * (1.0f - cover)));
                target.setPixelColour (x + glowMargin, y + glowMargin,
                                       shadow.withAlpha ((juce::uint8) alpha));
            }
        }
    }

    {
        juce::Graphics g (glow);
        // The logo goes on top of the reduced shadow last.
        g.drawImageAt (large, glowMargin, glowMargin);
    }

    cache = { logoWidth, height, glow };
    return cache.glow;
}

juce::Font boldFont (float height) { return juce::Font (height, juce::Font::bold); }

void drawControlLabel (juce::Graphics& g, const juce::Component& control, const juce::String& text,
                       float alpha)
{
    const auto bounds = control.getBounds();
    // At least 150 px wide so short captions over narrow controls are not clipped.
    const int width = juce::jmax (bounds.getWidth(), 150);

    g.setFont (boldFont (11.0f));
    g.setColour (juce::Colours::black.withAlpha (0.8f * alpha));
    // A black copy offset by 1 px right and down acts as a shadow under the grey text; alpha dims
    // both.
    g.drawText (text, bounds.getX() + 1, bounds.getY() - 16, width, 14,
                juce::Justification::centredLeft, true);
    g.setColour (labelGrey.withAlpha (alpha));
    g.drawText (text, bounds.getX(), bounds.getY() - 17, width, 14,
                juce::Justification::centredLeft, true);
}

void drawKnobCaption (juce::Graphics& g, const juce::Component& knob, const juce::String& text)
{
    const auto b = knob.getBounds();

    g.setFont (boldFont (11.0f));
    g.setColour (juce::Colours::black.withAlpha (0.8f));
    // Centred under the knob in a box 12 px wider than the knob on each side, with the same 1 px
    // black shadow.
    g.drawText (text, b.getX() - 11, b.getBottom() + 1, b.getWidth() + 24, 13,
                juce::Justification::centred, true);
    g.setColour (labelGrey);
    g.drawText (text, b.getX() - 12, b.getBottom(), b.getWidth() + 24, 13,
                juce::Justification::centred, true);
}
} // namespace

void ChordsEditor::paint (juce::Graphics& g)
{
    ui::drawChassisPlate (g, getLocalBounds().toFloat(), 16.0f, false);
    paintLogo (g);
    paintTitleAndStatus (g);
    paintPanels (g);
    paintGlows (g);
    paintLabels (g);
    paintMeter (g);
}

void ChordsEditor::paintLogo (juce::Graphics& g) const
{
    if (! logoImage.isValid())
        return;

    // Example: a 348 × 120 image gives height 30, and top = (34 − 30) / 2 + 11 = 13.
    const int height = juce::roundToInt ((float) logoImage.getHeight() * (float) logoWidth
                                         / (float) logoImage.getWidth());
    const int top = (34 - height) / 2 + 11;
    const auto& glow = getLogoGlow (logoImage, height);

    juce::Graphics::ScopedSaveState state (g);
    g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);
    // The glow image is 3 × 87 + 36 = 297 px wide, and at 99 px it is drawn at one third, so the
    // 18 px margin becomes 6 px; hence top − 6 and height + 12.
    g.drawImage (glow,
                 juce::Rectangle<float> (14.0f, (float) top - 6.0f, 99.0f, (float) height + 12.0f),
                 juce::RectanglePlacement::stretchToFit);
}

void ChordsEditor::paintTitleAndStatus (juce::Graphics& g) const
{
    const bool playing = chordsProcessor.playing.load();
    const bool switching = isSwitching();
    const int width = getWidth();
    int x0 = 118;

    // The title appears only above 560 px width, and it moves the LED to x 254; the status text
    // needs more than 640 px.
    if (width > 560)
    {
        g.setFont (juce::Font (14.0f));
        ui::drawShadowedText (g, "Chord Randomizer", { 118, 14, 150, 28 },
                              juce::Justification::centredLeft, juce::Colour (0xFF9297A8));
        x0 = 254;
    }

    // The LED is lit only while playing, and it is cyan instead of green while switching.
    ui::drawLed (g, { (float) x0 + 5.0f, 28.0f }, playing ? 1.0f : 0.0f,
                 switching ? ui::Palette::cyan : ui::Palette::green, 10.0f);

    if (width > 640)
    {
        g.setFont (boldFont (11.0f));
        const auto text = switching ? "SWITCHING" : (playing ? "PLAYING" : "STOPPED");
        const auto colour =
            switching ? ui::Palette::cyan : juce::Colour (playing ? 0xFF9FE6B6 : 0xFF7F8496);
        ui::drawShadowedText (g, text, { x0 + 16, 14, 90, 28 }, juce::Justification::centredLeft,
                              colour);
    }
}

void ChordsEditor::paintPanels (juce::Graphics& g) const
{
    const auto noAccent = juce::Colours::transparentBlack;
    ui::drawPanel (g, chordsPanelArea, "CHORDS", noAccent, 1.0f);
    ui::drawPanel (g, loopPanelArea, "LOOP", noAccent, 1.0f);
    if (monitorStrip->isVisible())
        ui::drawPanel (g, monitorPanelArea, "MONITOR", noAccent, 1.0f);
    ui::drawPanel (g, historyPanelArea, "HISTORY", noAccent, 1.0f);
}

void ChordsEditor::paintGlows (juce::Graphics& g) const
{
    // These are drawn before the children paint, so the glow shows around the buttons. The
    // transport glow follows its toggle state directly.
    ui::drawComponentGlow (g, rollButton, ui::Palette::cyan, ui::getLitAmount (rollButton), 4.0f);
    ui::drawComponentGlow (g, autoButton, ui::Palette::cyan, ui::getLitAmount (autoButton), 4.0f);
    ui::drawComponentGlow (g, freezeButton, juce::Colour (0xFF9BDCF0),
                           ui::getLitAmount (freezeButton), 4.0f);
    ui::drawComponentGlow (g, clickButton, juce::Colour (0xFFC8CCD8),
                           ui::getLitAmount (clickButton), 4.0f);
    if (transportButton.isVisible())
        ui::drawComponentGlow (g, transportButton, ui::Palette::green,
                               transportButton.getToggleState() ? 1.0f : 0.0f, 4.0f);

    for (auto* card : cards)
    {
        if (! card->isVisible())
            continue;

        // A changing card takes the cyan glow in preference to the violet glow of the current
        // card.
        if (card->isChanging)
            ui::drawComponentGlow (g, *card, ui::Palette::cyan, 0.8f, 10.0f);
        else if (card->isCurrent)
            ui::drawComponentGlow (g, *card, ui::Palette::violet, 0.8f, 10.0f);
    }
}

void ChordsEditor::paintLabels (juce::Graphics& g) const
{
    drawControlLabel (g, countSelector, "NUMBER OF CHORDS", 1.0f);
    drawControlLabel (g, chordTypeSelector, "CHORD TYPE", 1.0f);
    drawControlLabel (g, autoLoopsSelector,
                      juce::String (juce::CharPointer_UTF8 ("EVERY \xc2\xb7 LOOPS")),
                      chordsProcessor.autoRoll.load() ? 1.0f : 0.35f);
    drawControlLabel (g, barsSelector, "BARS", 1.0f);
    drawControlLabel (g, octaveSelector, "OCTAVE", 1.0f);
    drawControlLabel (g, outputBox, "OUT", 1.0f);
    drawControlLabel (g, voicingSelector, "VOICING", 1.0f);

    drawKnobCaption (g, velocityKnob, "VELOCITY");
    // Shown only with the built-in synth, like the level knob itself.
    if (chordsProcessor.useBuiltInSynth.load())
        drawKnobCaption (g, levelKnob, "LEVEL");
}

int ChordsEditor::meterSegments (float level)
{
    // Level is clamped to 0–1 and rounded up to twelfths. Example: 0 lights none, 0.01 lights 1
    // and 0.5 lights 6.
    return juce::jlimit (0, 12, (int) std::ceil (juce::jlimit (0.0f, 1.0f, level) * 12.0f));
}

void ChordsEditor::paintMeter (juce::Graphics& g)
{
    if (! chordsProcessor.useBuiltInSynth.load() || meterArea.getWidth() <= 0
        || meterArea.getHeight() <= 0)
        return;

    // The stored level is clamped in place before drawing.
    meterLevel = juce::jlimit (0.0f, 1.0f, meterLevel);
    const auto area = meterArea.toFloat();

    g.setColour (juce::Colour (0xFF0A0B0D));
    g.fillRoundedRectangle (area, 4.0f);
    g.setColour (juce::Colours::black.withAlpha (0.6f));
    g.drawRoundedRectangle (area.getX() + 0.5f, area.getY() + 0.5f,
                            juce::jmax (area.getWidth() - 1.0f, 0.0f),
                            juce::jmax (area.getHeight() - 1.0f, 0.0f), 4.0f, 1.0f);

    const float x = area.getX() + 3.0f;
    const float y = area.getY() + 3.0f;
    const float w = juce::jmax (area.getWidth() - 6.0f, 0.0f);
    const float h = juce::jmax (area.getHeight() - 6.0f, 0.0f);
    // Twelve segments with 2 px gaps: the 11 gaps take 22 px. Example: a 58 px meter gives h 52
    // and segments 2.5 px tall.
    const float segment = (h - 22.0f) / 12.0f;
    const int lit = meterSegments (meterLevel);

    for (int i = 0; i < 12; ++i)
    {
        auto colour = juce::Colour (0xFF1E2733);
        if (i < lit)
            colour = i < 9 ? ui::Palette::green : (i < 11 ? ui::Palette::amber : ui::Palette::red);

        g.setColour (colour);
        g.fillRoundedRectangle (x, y + h - (float) (i + 1) * segment - 2.0f * (float) i, w, segment,
                                1.0f);
    }
}
