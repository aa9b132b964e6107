/*
 * Draws a panel that lights the MIDI notes the processor reports as sounding on a drawn keyboard.
 * paint reads the two 64-bit masks through getSoundingNotes and fills the panel background. It
 * then lights the keys, adds side marks for notes beyond the drawn range, and dims the keyboard
 * when hideChord is set. shouldHideChord is static, so the editor's timer can decide the veil from
 * processor state and its own revealed flags before repainting.
 */
#include "editor/MonitorStrip.h"

#include "ui/KeyboardPainter.h"
#include "ui/Palette.h"

ChordsEditor::MonitorStrip::MonitorStrip (ChordsProcessor& processor)
    : chordsProcessor (processor)
{
}

ChordsEditor::MonitorStrip::~MonitorStrip() = default;

bool ChordsEditor::MonitorStrip::shouldHideChord (
    const ChordsProcessor& processor,
    const std::array<bool, ChordsProcessor::maxSeriesLength>& revealed)
{
    // Outside ear mode nothing is hidden.
    if (! processor.earMode)
        return false;

    const auto index = processor.currentChordIndex.load();
    // With no current chord (index below 0), or an index past the revealed flags, the chord stays
    // hidden.
    return index < 0 || index >= (int) revealed.size() || ! revealed[(size_t) index];
}

ChordsEditor::MonitorStrip::NoteFlags ChordsEditor::MonitorStrip::getSoundingNotes() const
{
    NoteFlags sounding {};

    // A hidden chord reports no notes, so neither the keys nor the range marks give it away.
    if (hideChord)
        return sounding;

    const auto low = chordsProcessor.soundingMaskLow.load();
    const auto high = chordsProcessor.soundingMaskHigh.load();

    // Bit n of the low mask is note n, and bit n of the high mask is note n + 64. For example,
    // note 60 is low bit 60 and note 72 is high bit 8.
    for (int note = 0; note < 64; ++note)
    {
        sounding[(size_t) note] = ((low >> note) & 1u) != 0;
        sounding[(size_t) note + 64] = ((high >> note) & 1u) != 0;
    }

    return sounding;
}

juce::Rectangle<float> ChordsEditor::MonitorStrip::getKeyboardArea() const
{
    // Width and height are clamped at 0, so a strip narrower than 16 pixels yields an empty area
    // rather than a negative one.
    return { 8.0f, 8.0f, juce::jmax ((float) getWidth() - 16.0f, 0.0f),
             juce::jmax ((float) getHeight() - 16.0f, 0.0f) };
}

void ChordsEditor::MonitorStrip::paint (juce::Graphics& g)
{
    const auto sounding = getSoundingNotes();
    // anySounding only switches the panel glow between half and full brightness.
    const auto anySounding = std::find (sounding.begin(), sounding.end(), true) != sounding.end();

    paintPanel (g, anySounding);

    const auto keyboard = getKeyboardArea();
    ui::drawKeyboard (
        g, keyboard,
        [&sounding] (int note)
        { return note >= 0 && note < 128 && sounding[(size_t) note] ? 1.0f : 0.0f; },
        ui::Palette::violet);

    paintRangeMarks (g, sounding);

    if (hideChord)
    {
        g.setColour (juce::Colours::black.withAlpha (0.62f));
        g.fillRoundedRectangle (keyboard, 6.0f);
    }
}

void ChordsEditor::MonitorStrip::paintPanel (juce::Graphics& g, bool anySounding) const
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();
    const juce::Rectangle<float> bounds (0.0f, 0.0f, w, h);

    g.setGradientFill (juce::ColourGradient::vertical (juce::Colour (0xff140f1e), 0.0f,
                                                       juce::Colour (0xff0a070f), h));
    g.fillRoundedRectangle (bounds, 8.0f);

    g.setColour (ui::Palette::violet.withAlpha (0.05f));
    g.fillRoundedRectangle (2.0f, 2.0f, juce::jmax (w - 4.0f, 0.0f), juce::jmax (h - 4.0f, 0.0f),
                            6.0f);

    juce::Path outline;
    // Corner radii are capped at half the size, so a small strip still gets a valid rounded
    // outline to clip with.
    outline.addRoundedRectangle (0.0f, 0.0f, w, h, juce::jmin (8.0f, w / 2.0f),
                                 juce::jmin (8.0f, h / 2.0f), true, true, true, true);
    {
        const juce::Graphics::ScopedSaveState state (g);
        g.reduceClipRegion (outline);

        // A faint white highlight fades out towards 45% across and 75% down, lighting the top-left
        // corner.
        g.setGradientFill (juce::ColourGradient (juce::Colours::white.withAlpha (0.08f), 0.0f, 0.0f,
                                                 juce::Colours::white.withAlpha (0.0f), 0.45f * w,
                                                 0.75f * h, false));
        g.fillRect (bounds);

        // Half brightness at rest so that a sounding chord visibly warms the panel.
        const auto brightness = anySounding ? 1.0f : 0.5f;
        const struct
        {
            float inset, alpha;
        } rings[] = { { 3.0f, 0.07f }, { 8.0f, 0.045f }, { 14.0f, 0.025f } };

        // Each ring is stroked at 1.4 times its inset, so the three rings are 4.2, 11.2 and 19.6
        // pixels wide and overlap.
        for (const auto& ring : rings)
        {
            g.setColour (ui::Palette::violet.withAlpha (ring.alpha * brightness));
            g.drawRoundedRectangle (bounds.reduced (ring.inset), 8.0f, 1.4f * ring.inset);
        }
    }

    g.setColour (juce::Colours::black.withAlpha (0.7f));
    // The half-pixel offset centres the 1-pixel border on whole pixels.
    g.drawRoundedRectangle (0.5f, 0.5f, w - 1.0f, h - 1.0f, 8.0f, 1.0f);
}

void ChordsEditor::MonitorStrip::paintRangeMarks (juce::Graphics& g,
                                                  const NoteFlags& sounding) const
{
    const auto begin = sounding.begin();
    // Keys below keyboardLowestNote or above keyboardHighestNote are not drawn, so a sounding note
    // there is shown by a mark instead.
    const auto below =
        std::find (begin, begin + ui::keyboardLowestNote, true) != begin + ui::keyboardLowestNote;
    const auto above =
        std::find (begin + ui::keyboardHighestNote + 1, sounding.end(), true) != sounding.end();

    if (! below && ! above)
        return;

    const auto area = getKeyboardArea();
    const auto mid = area.getCentreY();
    g.setColour (ui::Palette::violet.brighter (0.25f));

    if (below)
    {
        juce::Path mark;
        // The triangles point outward from the keyboard's left or right edge. Each is 9 pixels
        // deep and 14 tall, centred vertically.
        mark.addTriangle (area.getX() + 3.0f, mid, area.getX() + 12.0f, mid - 7.0f,
                          area.getX() + 12.0f, mid + 7.0f);
        g.fillPath (mark);
    }

    if (above)
    {
        juce::Path mark;
        mark.addTriangle (area.getRight() - 3.0f, mid, area.getRight() - 12.0f, mid - 7.0f,
                          area.getRight() - 12.0f, mid + 7.0f);
        g.fillPath (mark);
    }
}
