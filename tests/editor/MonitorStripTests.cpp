/*
 * Tests ChordsEditor::MonitorStrip, which turns the processor's two 64-bit sounding masks into
 * per-note flags and paints a keyboard with lit keys, out-of-range marks and a veil that hides the
 * chord. setSounding writes the masks directly, so most tests need no playback;
 * PlayingChordLightsItsKeys plays blocks instead, so the processor fills the masks itself.
 * Painting goes into an image, and tests classify pixels sampled at computed key positions or
 * fixed points with isAccentLike. The veil follows the strip's hideChord flag, and the rule for
 * setting it is checked through shouldHideChord.
 */
#include "editor/EditorTestSupport.h"
#include "editor/MonitorStrip.h"
#include "ui/KeyboardPainter.h"

#include <gtest/gtest.h>

using Strip = ChordsEditor::MonitorStrip;

namespace
{
void setSounding (ChordsProcessor& processor, const std::vector<int>& notes)
{
    // Notes 0 to 63 go to low and 64 to 127 to high, each at bit note % 64: note 100 sets bit 36
    // of high, and note 64 sets bit 0 of high.
    juce::uint64 low = 0, high = 0;

    for (auto note : notes)
        (note < 64 ? low : high) |= (juce::uint64) 1 << (note % 64);

    processor.soundingMaskLow = low;
    processor.soundingMaskHigh = high;
}

/** The strip at its usual size: keyboard area (8, 8, 844, 66), 43 white keys. */
struct StripFixture
{
    // At 860 by 82, the strip has the keyboard area named above.
    StripFixture() { strip.setBounds (0, 0, 860, 82); }

    juce::Image paint() { return editortest::paintToImage (strip); }

    /** Centre of the white key for `note`, low in the key where no black key covers it. */
    juce::Point<int> whiteKeyPoint (int note) const
    {
        // The white-key number within an octave for each pitch class from C; black keys get -1.
        static constexpr int whiteIndexInOctave[] = { 0, -1, 1, -1, 2, 3, -1, 4, -1, 5, -1, 6 };
        const auto octave = (note - ui::keyboardLowestNote) / 12;
        const auto white = octave * 7 + whiteIndexInOctave[note % 12];
        // Keys are drawn inside the area inset by 4 px on each side. For the 844-wide area, that
        // is 836 px over 43 white keys, about 19.44 px per key.
        const auto keys = strip.getKeyboardArea().reduced (4.0f);
        const auto keyWidth = keys.getWidth() / 43.0f;
        // For white index 0, x is 12 + 0.5 × 19.44 ≈ 21, and y sits 10 px above the keys' bottom
        // edge.
        return { (int) (keys.getX() + ((float) white + 0.5f) * keyWidth),
                 (int) (keys.getBottom() - 10.0f) };
    }

    ChordsProcessor processor;
    Strip strip { processor };
};

/** Lit keys and the range marks are violet; grey keys, even in a neighbour's glow, are not. */
bool isAccentLike (juce::Colour c)
{
    // Blue must beat green by more than 0.4 and red must exceed green, which grey, with its three
    // channels close together, cannot do.
    return c.getFloatBlue() > c.getFloatGreen() + 0.4f && c.getFloatRed() > c.getFloatGreen();
}
} // namespace

TEST (MonitorStrip, MasksBecomeNoteFlags)
{
    StripFixture fixture;
    // 63 and 64 sit on either side of the split between the masks, and 0 and 127 are the two ends
    // of the range.
    setSounding (fixture.processor, { 0, 21, 60, 63, 64, 100, 127 });

    const auto notes = fixture.strip.getSoundingNotes();

    for (int note = 0; note < 128; ++note)
    {
        const auto expected = note == 0 || note == 21 || note == 60 || note == 63 || note == 64
                              || note == 100 || note == 127;
        EXPECT_EQ (notes[(size_t) note], expected) << note;
    }

    // hideChord clears every flag, whatever the masks hold.
    fixture.strip.hideChord = true;
    const auto hidden = fixture.strip.getSoundingNotes();
    EXPECT_EQ (std::count (hidden.begin(), hidden.end(), true), 0);
}

TEST (MonitorStrip, HideRules)
{
    const struct
    {
        const char* name;
        bool earMode;
        int currentChord;
        int revealedPosition;
        bool hide;
    } cases[] = {
        { "not in ear workout mode", false, -1, -1, false },
        { "ear mode, stopped", true, -1, 0, true },
        { "ear mode, sounding card hidden", true, 2, 1, true },
        { "ear mode, sounding card revealed", true, 2, 2, false },
        { "ear mode, index beyond the cards", true, 8, 7, true },
    };

    // Each case uses a fresh processor. With ear mode off, nothing is hidden. With it on, the
    // chord is hidden unless the revealed flag at currentChordIndex is set, so a stopped transport
    // (-1) or an index past the cards hides even when another position is revealed.
    for (const auto& c : cases)
    {
        ChordsProcessor processor;
        processor.earMode = c.earMode;
        processor.currentChordIndex = c.currentChord;
        std::array<bool, ChordsProcessor::maxSeriesLength> revealed {};

        // A negative position leaves every card unrevealed.
        if (c.revealedPosition >= 0)
            revealed[(size_t) c.revealedPosition] = true;

        EXPECT_EQ (Strip::shouldHideChord (processor, revealed), c.hide) << c.name;
    }
}

TEST (MonitorStrip, PlayingChordLightsItsKeys)
{
    StripFixture fixture;
    auto& processor = fixture.processor;
    editortest::startPlaying (processor);
    // Two blocks after starting publish the first chord, and the processor fills the sounding
    // masks.
    editortest::playBlocks (processor, 2);

    const auto notes = fixture.strip.getSoundingNotes();
    const auto lit = std::count (notes.begin(), notes.end(), true);
    // At least three lit notes show that a chord, not a stray note, is sounding.
    ASSERT_GE (lit, 3);

    const auto image = fixture.paint();

    // Only white keys are checked, at points no black key covers, and each must be violet exactly
    // when its note sounds.
    for (int note = ui::keyboardLowestNote; note <= ui::keyboardHighestNote; ++note)
    {
        if (! juce::MidiMessage::isMidiNoteBlack (note))
        {
            const auto p = fixture.whiteKeyPoint (note);
            EXPECT_EQ (isAccentLike (image.getPixelAt (p.x, p.y)), notes[(size_t) note]) << note;
        }
    }

    processor.setPlaying (false);
    // One block after stopping must leave no note sounding.
    editortest::playBlocks (processor, 1);
    const auto stopped = fixture.strip.getSoundingNotes();
    EXPECT_EQ (std::count (stopped.begin(), stopped.end(), true), 0);
}

TEST (MonitorStrip, OutOfRangeMarks)
{
    const struct
    {
        const char* name;
        std::vector<int> notes;
        bool left, right;
    } cases[] = {
        { "nothing sounding", {}, false, false },
        { "inside the keyboard", { 30, 60, 90 }, false, false },
        { "below C1", { 21, 60 }, true, false },
        { "above C7", { 97 }, false, true },
        { "both ends", { 0, 127 }, true, true },
    };

    for (const auto& c : cases)
    {
        StripFixture fixture;
        setSounding (fixture.processor, c.notes);
        const auto image = fixture.paint();
        const auto area = fixture.strip.getKeyboardArea();
        const auto mid = (int) area.getCentreY();

        // Inside each triangle, near its base.
        const auto left = image.getPixelAt ((int) area.getX() + 9, mid);
        // The left sample is 9 px inside the area and the right one 10 px inside, both at its
        // vertical centre.
        const auto right = image.getPixelAt ((int) area.getRight() - 10, mid);
        // Note 21 lies below the keyboard and 97 above it, so each lights only the mark on its own
        // side; 30, 60 and 90 light neither.
        EXPECT_EQ (isAccentLike (left), c.left) << c.name;
        EXPECT_EQ (isAccentLike (right), c.right) << c.name;
    }
}

TEST (MonitorStrip, VeilHidesTheChord)
{
    StripFixture fixture;
    setSounding (fixture.processor, { 21, 60, 64, 67 });
    // 62 does not sound, so it shows how the veil darkens an unlit key; 60 does sound and loses
    // its accent under the veil.
    const auto key = fixture.whiteKeyPoint (62);
    const auto litKey = fixture.whiteKeyPoint (60);

    const auto shown = fixture.paint();
    fixture.strip.hideChord = true;
    const auto veiled = fixture.paint();

    EXPECT_TRUE (isAccentLike (shown.getPixelAt (litKey.x, litKey.y)));
    EXPECT_FALSE (isAccentLike (veiled.getPixelAt (litKey.x, litKey.y)));
    // The veil must at least halve the brightness of an unlit key.
    EXPECT_LT (veiled.getPixelAt (key.x, key.y).getBrightness(),
               0.5f * shown.getPixelAt (key.x, key.y).getBrightness());

    // No triangle behind the veil either.
    const auto area = fixture.strip.getKeyboardArea();
    // Note 21 is below the range, so without the veil the left triangle would show here.
    EXPECT_FALSE (
        isAccentLike (veiled.getPixelAt ((int) area.getX() + 9, (int) area.getCentreY())));
}

TEST (MonitorStrip, InnerGlowBrightensWhileSounding)
{
    StripFixture fixture;
    // (430, 3) lies above the keyboard area, which starts at y 8, so the sample falls on the panel
    // rather than on a key.
    const auto quiet = fixture.paint().getPixelAt (430, 3);
    setSounding (fixture.processor, { 60 });
    const auto sounding = fixture.paint().getPixelAt (430, 3);

    EXPECT_GT (sounding.getFloatBlue(), quiet.getFloatBlue());
}

TEST (MonitorStrip, NarrowStripDrawsOnlyThePanel)
{
    StripFixture fixture;
    // At 12 px wide, the 8-px margins leave no room for keys, so the keyboard area collapses to
    // zero width.
    fixture.strip.setBounds (0, 0, 12, 82);
    setSounding (fixture.processor, { 60 });

    EXPECT_EQ (fixture.strip.getKeyboardArea().getWidth(), 0.0f);
    const auto image = fixture.paint();
    // The panel behind is still painted, shown by non-zero alpha at its middle.
    EXPECT_GT (image.getPixelAt (6, 40).getAlpha(), 0);
}
