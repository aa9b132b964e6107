/*
 * Exercises the chord cards and the history ticker by calling their mouse handlers directly with
 * synthetic events from mouseEventAt, with no real pointer involved. Each test builds an
 * EditorFixture and reaches the parts through probe(). It then checks two things: the processor
 * fields a gesture writes (pinned, jumpRequest, series, history), and the card or ticker state
 * that mirrors them. Card gestures send only a release, with the dragged argument telling the card
 * whether the pointer moved, so each case isolates one decision.
 */
#include "EditorTestHelpers.h"

namespace
{
/** Releases the mouse on a card; down is assumed to have happened where stated by dragged. */
void releaseOn (ChordsEditor::ChordCard& card, juce::Point<float> at, bool dragged = false)
{
    // Only mouseUp reaches the card, so whatever it does (pin, reveal, jump or nothing) has to
    // follow from the release position and the dragged flag alone.
    card.mouseUp (mouseEventAt (card, at, dragged));
}
} // namespace

// Maps the edges of the pin spot on card 2 from its top-right corner. A release 5 pixels in from
// the right pins and 4 in does not. 30 in pins and 31 does not. y of 4 and 5 hit, while y of 3 or
// 30 miss.
TEST (EditorCards, PinAreaEdges)
{
    EditorFixture f;
    auto p = f.probe();
    auto& card = p.card (2);
    const float w = (float) card.getWidth();

    struct Case
    {
        juce::Point<float> at;
        bool pins;
    };
    // A pin release toggles rather than sets, so each case is judged by whether pinned changed
    // from its value just before the release, whatever earlier cases left it at.
    const Case cases[] = {
        { { w - 5.0f, 5.0f }, true },   { { w - 4.0f, 5.0f }, false },
        { { w - 30.0f, 4.0f }, true },  { { w - 31.0f, 5.0f }, false },
        { { w - 10.0f, 3.0f }, false }, { { w - 10.0f, 30.0f }, false },
    };

    for (const auto& c : cases)
    {
        const bool before = f.processor->pinned[2];
        releaseOn (card, c.at);
        // toString() on the point labels which case failed.
        EXPECT_EQ (f.processor->pinned[2] != before, c.pins) << c.at.toString();
        EXPECT_EQ (card.isPinned, f.processor->pinned[2]) << "the card follows at once";
    }
}

// Ear mode and playback are both on, so reveal and jump are live here. None of the five releases
// below may still change pinned, the reveal set or jumpRequest.
TEST (EditorCards, DragsAndReleasesOutsideDoNothing)
{
    EditorFixture f;
    auto p = f.probe();
    f.startPlaying();
    f.processor->earMode = true;
    f.editor->syncFromProcessor();
    auto& card = p.card (1);
    const auto centre = card.getLocalBounds().getCentre().toFloat();
    const float w = (float) card.getWidth();

    // The first two releases are flagged as drags: one on the pin spot, one at the centre where a
    // plain click on a playing card jumps.
    releaseOn (card, { w - 5.0f, 5.0f }, true);
    releaseOn (card, centre, true);
    // The last three land just outside the card: 2 pixels past its width, one pixel left of x 0,
    // and at y equal to the height, which is already one row past the last one.
    releaseOn (card, { w + 2.0f, 5.0f });
    releaseOn (card, { -1.0f, centre.y });
    releaseOn (card, { centre.x, (float) card.getHeight() });

    EXPECT_FALSE (f.processor->pinned[1]);
    EXPECT_FALSE (p.revealed (1));
    // jumpRequest reads -1 when no jump is pending, the same value the next test writes to clear
    // it.
    EXPECT_EQ (f.processor->jumpRequest.load(), -1);
}

// With ear mode on and playback running, card 3 starts hidden with jumps allowed. The same card
// therefore reveals or jumps depending only on where the release lands.
TEST (EditorCards, RevealInsideTheNameBoxJumpOutsideIt)
{
    EditorFixture f;
    auto p = f.probe();
    f.editor->setEarMode (true);
    f.startPlaying();
    auto& card = p.card (3);
    ASSERT_TRUE (card.isHidden);
    ASSERT_TRUE (card.jumpEnabled);

    // A point 12 pixels in from the bottom-left corner is outside the name box, so it requests a
    // jump to card 3 and the name stays hidden.
    releaseOn (card, { 12.0f, (float) card.getHeight() - 12.0f });
    EXPECT_EQ (f.processor->jumpRequest.load(), 3) << "outside the reveal area a click jumps";
    EXPECT_TRUE (card.isHidden);

    // Clears the pending jump so the next check can show that a reveal adds none.
    f.processor->jumpRequest = -1;
    releaseOn (card, card.getNameBoxArea().getCentre());
    EXPECT_FALSE (card.isHidden);
    EXPECT_TRUE (p.revealed (3));
    EXPECT_EQ (f.processor->jumpRequest.load(), -1) << "a reveal does not jump";
}

// Follows a reveal on card 0 across rolls: it holds while the chord symbol stays the same and ends
// once the symbol changes.
TEST (EditorCards, RevealSurvivesTheSameNameAndEndsWithADifferentOne)
{
    EditorFixture f;
    auto p = f.probe();
    auto& proc = *f.processor;
    f.editor->setEarMode (true);

    releaseOn (p.card (0), p.card (0).getNameBoxArea().getCentre());
    ASSERT_FALSE (p.card (0).isHidden);

    // Pinning card 0 keeps its chord through rollNow, so the revealed name must stay visible.
    proc.pinned[0] = true;
    f.editor->rollNow();
    EXPECT_FALSE (p.card (0).isHidden) << "a pinned chord keeps its name through a roll";

    proc.pinned[0] = false;
    const auto name = p.card (0).chordName;
    // A roll can repeat the same symbol, so this keeps rolling, up to 50 times, until card 0
    // changes. The ASSERT below stops the test if it never does.
    for (int i = 0; i < 50 && chordSymbol (proc.series[0]) == name; ++i)
        f.editor->rollNow();
    ASSERT_NE (chordSymbol (proc.series[0]), name);
    EXPECT_TRUE (p.card (0).isHidden);
}

// The monitor's hideChord veil follows the sounding card. It is on in ear mode, lifts once that
// card is revealed, and stays off after ear mode ends.
TEST (EditorCards, MonitorVeilFollowsTheSoundingCardsReveal)
{
    EditorFixture f;
    auto p = f.probe();
    f.editor->setEarMode (true);
    f.startPlaying();
    // The sounding index is read from the processor rather than fixed, and checked to be a real
    // card before it is used.
    const int k = f.processor->currentChordIndex.load();
    ASSERT_GE (k, 0);
    EXPECT_TRUE (p.monitor().hideChord);

    releaseOn (p.card (k), p.card (k).getNameBoxArea().getCentre());
    // The monitor picks up the reveal only on a tick, so one tick runs between the click and each
    // check.
    f.ticks (1);
    EXPECT_FALSE (p.monitor().hideChord);

    f.editor->setEarMode (false);
    f.ticks (1);
    EXPECT_FALSE (p.monitor().hideChord);
}

// A centre click on card 2 while card 0 sounds requests a jump. One rendered block and one tick
// later, the glow and progress have moved.
TEST (EditorCards, JumpMovesTheGlowAtTheNextTick)
{
    EditorFixture f;
    auto p = f.probe();
    f.startPlaying();
    ASSERT_EQ (f.processor->currentChordIndex.load(), 0);

    releaseOn (p.card (2), p.card (2).getLocalBounds().getCentre().toFloat());
    f.playBlocks (1);
    f.ticks (1);

    EXPECT_TRUE (p.card (2).isCurrent);
    EXPECT_FALSE (p.card (0).isCurrent);
    // The card that lost the glow also drops its progress back to zero.
    EXPECT_FLOAT_EQ (p.card (0).progress, 0.0f);
}

// After twelve rolls there is enough history to recall entry 3. That entry becomes the series, and
// the series that was showing goes to the front of history.
TEST (EditorTicker, RecallThroughTheEditor)
{
    EditorFixture f;
    auto p = f.probe();
    auto& proc = *f.processor;
    for (int i = 0; i < 12; ++i)
        f.editor->rollNow();

    const auto entry3 = proc.history[3];
    const auto showing = proc.series;
    auto& ticker = p.ticker();
    // Scroll and hover are set away from their defaults so the test can see the recall reset both.
    ticker.scrollOffset = 40.0f;
    ticker.hoverIndex = 2;

    ticker.onRecall (3);

    EXPECT_EQ (proc.series, entry3);
    EXPECT_EQ (proc.history.front(), showing);
    EXPECT_FLOAT_EQ (ticker.scrollOffset, 0.0f);
    EXPECT_EQ (ticker.hoverIndex, -1);
    EXPECT_EQ (p.card (0).chordName, chordSymbol (entry3[0]));
}

// After 40 rolls the history is wider than the ticker, so it scrolls. The test checks the arrows,
// the wheel, a drag and a click in turn.
TEST (EditorTicker, DragWheelArrowsAndClick)
{
    EditorFixture f;
    auto p = f.probe();
    for (int i = 0; i < 40; ++i)
        f.editor->rollNow();

    auto& ticker = p.ticker();
    // The test paints a snapshot before reading entry areas, arrow areas or maximum scroll, and
    // repeats this after each scroll change so those areas are current.
    ticker.createComponentSnapshot (ticker.getLocalBounds());
    ASSERT_GT (ticker.getMaxScroll(), 0.0f);
    // At offset zero there is nothing newer to scroll to, so only the older arrow has an area.
    ASSERT_FALSE (ticker.getOlderArrowArea().isEmpty());
    ASSERT_TRUE (ticker.getNewerArrowArea().isEmpty());

    clickAt (ticker, ticker.getOlderArrowArea().getCentre());
    // The older arrow scrolls by 80% of the ticker width: 0.8 × 860 = 688 pixels at the default
    // layout.
    EXPECT_FLOAT_EQ (ticker.scrollOffset, 0.8f * (float) ticker.getWidth());
    ticker.createComponentSnapshot (ticker.getLocalBounds());
    EXPECT_FALSE (ticker.getNewerArrowArea().isEmpty());

    juce::MouseWheelDetails wheel {};
    wheel.deltaY = 1.0f;
    // A wheel step with deltaY 1 moves 220 pixels back toward offset zero, clamped there: 688 −
    // 220 = 468.
    ticker.mouseWheelMove (mouseEventAt (ticker, { 100.0f, 10.0f }), wheel);
    EXPECT_FLOAT_EQ (ticker.scrollOffset,
                     juce::jmax (0.0f, 0.8f * (float) ticker.getWidth() - 220.0f));

    // Back at the newest end: a press, a 30-pixel drag, then a release. The offset moves by
    // exactly the distance dragged, and the release that ends a drag must not recall.
    ticker.scrollOffset = 0.0f;
    ticker.createComponentSnapshot (ticker.getLocalBounds());
    const auto newest = ticker.getEntryAreas().front();
    const auto before = f.processor->series;
    const auto press = mouseEventAt (ticker, newest.area.getCentre());
    ticker.mouseDown (press);
    ticker.mouseDrag (
        mouseEventAt (ticker, newest.area.getCentre() + juce::Point<float> (30.0f, 0.0f), true));
    EXPECT_FLOAT_EQ (ticker.scrollOffset, 30.0f);
    ticker.mouseUp (mouseEventAt (ticker, newest.area.getCentre(), true));
    EXPECT_EQ (f.processor->series, before) << "a drag never recalls";

    ticker.scrollOffset = 0.0f;
    ticker.createComponentSnapshot (ticker.getLocalBounds());
    // A click on the newest entry with no movement does recall it, so the series changes.
    clickAt (ticker, ticker.getEntryAreas().front().area.getCentre());
    EXPECT_NE (f.processor->series, before) << "a click recalls the newest entry";
}
