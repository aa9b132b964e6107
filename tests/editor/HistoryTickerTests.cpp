/*
 * Tests ChordsEditor::HistoryTicker against a real ChordsProcessor whose history is filled by
 * rolling. TickerFixture paints the ticker into an image, because the entry areas, arrow areas and
 * scroll clamping that the tests read are refreshed by painting; after changing scrollOffset, a
 * test repaints before reading them. Mouse input goes straight to the handlers through events
 * built by editortest. The tests cover layout from the newest entry at the right, paging with the
 * arrows, scrolling by drag and wheel, hover, and recall.
 */
#include "editor/EditorTestSupport.h"
#include "editor/HistoryTicker.h"

#include <gtest/gtest.h>

using Ticker = ChordsEditor::HistoryTicker;

namespace
{
// The ticker's usual size; the scroll amounts in the tests below are pixels at this width.
constexpr int tickerWidth = 600;
constexpr int tickerHeight = 46;

/** A ticker of the usual size over a processor with `numEntries` past rolls. */
struct TickerFixture
{
    explicit TickerFixture (int numEntries, int chordsPerEntry = 1)
    {
        // A fixed seed makes the rolled chords repeat from run to run.
        processor.random.setSeed (3);
        // Clearing first means the history holds exactly the numEntries rolls made below, each of
        // chordsPerEntry chords.
        processor.history.clear();
        processor.seriesLength = chordsPerEntry;

        for (int i = 0; i < numEntries; ++i)
            processor.roll();

        ticker.setBounds (0, 0, tickerWidth, tickerHeight);
        // The first paint lays out entries and arrows, so tests can read them straight away.
        repaint();
    }

    juce::Image repaint() { return editortest::paintToImage (ticker); }

    juce::Point<float> centreOf (int index) const
    {
        // Searches the areas laid out by the last paint. An index that was not drawn records a
        // failure and returns the origin.
        for (const auto& entry : ticker.getEntryAreas())
            if (entry.index == index)
                return entry.area.getCentre();

        ADD_FAILURE() << "entry " << index << " is not drawn";
        return {};
    }

    // Only mouseUp is sent: a recall fires on release, and this event carries no drag.
    void click (juce::Point<float> point) { ticker.mouseUp (editortest::clickAt (ticker, point)); }

    void drag (float fromX, float toX)
    {
        // y 20 lies inside the 46-pixel height. The drag and release events keep the press point
        // and are marked as dragged.
        const juce::Point<float> from (fromX, 20.0f);
        const juce::Point<float> to (toX, 20.0f);
        ticker.mouseDown (editortest::mouseAt (ticker, from, from));
        ticker.mouseDrag (editortest::mouseAt (ticker, to, from, true));
        ticker.mouseUp (editortest::mouseAt (ticker, to, from, true));
    }

    void wheel (float deltaY)
    {
        juce::MouseWheelDetails details {};
        details.deltaY = deltaY;
        // Wheel events arrive at the middle of the ticker.
        ticker.mouseWheelMove (editortest::clickAt (ticker, { 300, 20 }), details);
    }

    ChordsProcessor processor;
    Ticker ticker { processor };
};
} // namespace

TEST (HistoryTicker, EmptyHistoryShowsOnlyThePlaceholder)
{
    TickerFixture fixture (0);
    const auto image = fixture.repaint();

    // The placeholder sits at the left; the right half stays clear.
    const auto inkIn = [&image] (int fromX, int toX)
    {
        int ink = 0;

        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = fromX; x < toX; ++x)
                ink += image.getPixelAt (x, y).getAlpha() > 0 ? 1 : 0;

        return ink;
    };

    // Ink is any pixel with non-zero alpha.
    EXPECT_GT (inkIn (0, tickerWidth / 2), 0);
    EXPECT_EQ (inkIn (tickerWidth / 2, tickerWidth), 0);
    EXPECT_TRUE (fixture.ticker.getEntryAreas().empty());
    EXPECT_TRUE (fixture.ticker.getOlderArrowArea().isEmpty());
    EXPECT_TRUE (fixture.ticker.getNewerArrowArea().isEmpty());
    EXPECT_EQ (fixture.ticker.getMaxScroll(), 0.0f);
}

TEST (HistoryTicker, EntriesRunRightToLeftFromTheNewest)
{
    TickerFixture fixture (3);
    const auto& areas = fixture.ticker.getEntryAreas();

    ASSERT_EQ (areas.size(), 3u);

    // Newest flush right; 8-pixel margins around each entry inside a 24-pixel gap.
    EXPECT_FLOAT_EQ (areas[0].area.getRight(), (float) tickerWidth + 8.0f);

    // Index 0 is the newest entry, and each older one sits to its left. The newest area ends at
    // 608, and each later area ends 8 px before the previous one starts.
    for (size_t i = 0; i < areas.size(); ++i)
    {
        EXPECT_EQ (areas[i].index, (int) i);
        EXPECT_EQ (areas[i].area.getY(), 0.0f);
        EXPECT_EQ (areas[i].area.getHeight(), (float) tickerHeight);

        if (i > 0)
        {
            EXPECT_FLOAT_EQ (areas[i - 1].area.getX() - areas[i].area.getRight(), 8.0f);
        }
    }
}

TEST (HistoryTicker, ShortHistoryDoesNotScroll)
{
    TickerFixture fixture (1);

    EXPECT_EQ (fixture.ticker.getMaxScroll(), 0.0f);
    EXPECT_TRUE (fixture.ticker.getOlderArrowArea().isEmpty());
    EXPECT_TRUE (fixture.ticker.getNewerArrowArea().isEmpty());

    fixture.drag (100.0f, 300.0f);
    // With maxScroll at 0, the offset is clamped, so neither a 200-px drag nor a wheel move can
    // shift it.
    EXPECT_EQ (fixture.ticker.scrollOffset, 0.0f);

    fixture.wheel (-1.0f);
    EXPECT_EQ (fixture.ticker.scrollOffset, 0.0f);
}

TEST (HistoryTicker, ArrowsPageThroughALongHistory)
{
    // Thirty entries of three chords each are far wider than 600 px, so there is room to scroll.
    TickerFixture fixture (30, 3);
    auto& ticker = fixture.ticker;

    // One arrow click pages by 0.8 of the width, 480 px, so the history must be longer than that
    // for the first page to land exactly.
    ASSERT_GT (ticker.getMaxScroll(), 0.8f * tickerWidth);
    // At offset 0 only the older arrow shows, an 18 by 28 strip at the left edge from y 9; the
    // point (5, 23) lies inside it.
    EXPECT_EQ (ticker.getOlderArrowArea(), juce::Rectangle<float> (0, 9, 18, 28));
    EXPECT_TRUE (ticker.getNewerArrowArea().isEmpty());

    fixture.click ({ 5, 23 });
    EXPECT_FLOAT_EQ (ticker.scrollOffset, 0.8f * tickerWidth);

    // Arrow areas change only on paint, so the ticker is repainted before the newer arrow is read.
    fixture.repaint();
    EXPECT_EQ (ticker.getNewerArrowArea(), juce::Rectangle<float> (tickerWidth - 18, 9, 18, 28));

    // The newer arrow mirrors the older one at x 582, and one click takes the offset from 480 back
    // to 0.
    fixture.click ({ tickerWidth - 5.0f, 23 });
    EXPECT_EQ (ticker.scrollOffset, 0.0f);

    // The far end: the older arrow goes, the newer one stays.
    ticker.scrollOffset = 1.0e6f;
    // Painting clamps an out-of-range offset to maxScroll, and at that end only the newer arrow
    // remains.
    fixture.repaint();
    EXPECT_EQ (ticker.scrollOffset, ticker.getMaxScroll());
    EXPECT_TRUE (ticker.getOlderArrowArea().isEmpty());
    EXPECT_FALSE (ticker.getNewerArrowArea().isEmpty());
}

TEST (HistoryTicker, DragAndWheelScrollWithinLimits)
{
    TickerFixture fixture (30, 3);
    auto& ticker = fixture.ticker;
    // The moves run in order on one ticker, so each expected offset starts from the one before it.
    const auto maxScroll = ticker.getMaxScroll();

    // Dragging right 60 px gives 60. Dragging left 200 px from there would give -140, clamped to
    // 0. A wheel delta of -0.5 gives 110, so one wheel unit is 220 px towards older entries. +0.25
    // then takes 55 off, +10 clamps at 0, and -1000 clamps at maxScroll.
    const struct
    {
        const char* name;
        float fromX, toX, wheelY, expected;
    } moves[] = {
        { "drag right shows older entries", 100, 160, 0, 60 },
        { "drag left back past the newest", 300, 100, 0, 0 },
        { "wheel towards the user", 0, 0, -0.5f, 110 },
        { "wheel away", 0, 0, 0.25f, 55 },
        { "wheel far away", 0, 0, 10.0f, 0 },
        { "wheel far towards the user", 0, 0, -1000.0f, maxScroll },
    };

    for (const auto& move : moves)
    {
        // A zero wheelY marks a drag case.
        if (move.wheelY != 0.0f)
            fixture.wheel (move.wheelY);
        else
            fixture.drag (move.fromX, move.toX);

        EXPECT_FLOAT_EQ (ticker.scrollOffset, move.expected) << move.name;
    }
}

TEST (HistoryTicker, DragStartsFromTheOffsetAtMouseDown)
{
    TickerFixture fixture (30, 3);
    fixture.ticker.scrollOffset = 50.0f;

    fixture.drag (200.0f, 230.0f);
    // The drag adds its 30 px to the 50 held at mouse-down, giving 80 rather than 30.
    EXPECT_FLOAT_EQ (fixture.ticker.scrollOffset, 80.0f);
}

TEST (HistoryTicker, HoverFollowsTheMouse)
{
    TickerFixture fixture (3);
    auto& ticker = fixture.ticker;

    const auto entry2 = fixture.centreOf (2);
    ticker.mouseMove (editortest::clickAt (ticker, entry2));
    EXPECT_EQ (ticker.hoverIndex, 2);
    EXPECT_TRUE (ticker.getMouseCursor() == juce::MouseCursor::PointingHandCursor);

    ticker.mouseExit (editortest::clickAt (ticker, entry2));
    EXPECT_EQ (ticker.hoverIndex, -1);

    ticker.mouseMove (editortest::clickAt (ticker, entry2));
    // With three entries packed from the right, x 2 is empty space.
    ticker.mouseMove (editortest::clickAt (ticker, { 2, 2 })); // left of every entry
    EXPECT_EQ (ticker.hoverIndex, -1);
    EXPECT_TRUE (ticker.getMouseCursor() == juce::MouseCursor::NormalCursor);

    // Over an arrow nothing is hovered, but the arrow is clickable.
    TickerFixture longer (30, 3);
    // hoverIndex is set by hand, so the test shows that moving onto an arrow clears it.
    longer.ticker.hoverIndex = 0;
    // (9, 23) lies inside the older arrow at (0, 9, 18, 28).
    longer.ticker.mouseMove (editortest::clickAt (longer.ticker, { 9, 23 }));
    EXPECT_EQ (longer.ticker.hoverIndex, -1);
    EXPECT_TRUE (longer.ticker.getMouseCursor() == juce::MouseCursor::PointingHandCursor);
}

TEST (HistoryTicker, HoveredEntryIsDrawnFullyOpaque)
{
    TickerFixture fixture (3);
    auto& ticker = fixture.ticker;
    // The area of the oldest of the three entries, at the fixture's starting scroll.
    const auto area = ticker.getEntryAreas()[2].area.toNearestInt();

    const auto brightest = [&] (const juce::Image& image)
    {
        // Brightness is weighted by alpha, so a faded entry scores lower even in the same colour.
        auto best = 0.0f;

        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                best = juce::jmax (best, image.getPixelAt (x, y).getBrightness()
                                             * image.getPixelAt (x, y).getFloatAlpha());

        return best;
    };

    const auto faded = brightest (fixture.repaint());
    ticker.hoverIndex = 2;
    const auto hovered = brightest (fixture.repaint());

    // Entry 2 fades to 0.7 x 0.85 of full opacity.
    EXPECT_GT (faded, 0.0f);
    // Faded at 0.7 × 0.85 = 0.595 of full opacity, the entry should brighten about 1.68 times when
    // hovered; the 1.4 bound leaves margin.
    EXPECT_GT (hovered, faded * 1.4f);
}

TEST (HistoryTicker, ClicksRecallButDragsDoNot)
{
    TickerFixture fixture (5);
    auto& ticker = fixture.ticker;
    std::vector<int> recalled;
    // Records the indexes passed to onRecall instead of acting on them.
    ticker.onRecall = [&] (int index) { recalled.push_back (index); };

    fixture.click (fixture.centreOf (3));
    fixture.click (fixture.centreOf (0));
    fixture.click ({ 1, 1 }); // empty space

    const auto entry1 = fixture.centreOf (1);
    // A release marked as dragged, pressed 6 px to the left, is the end of a drag over entry 1 and
    // must not recall.
    ticker.mouseUp (editortest::mouseAt (ticker, entry1, entry1 - juce::Point<float> (6, 0), true));

    // Only the two plain clicks recall, in the order they were made.
    EXPECT_EQ (recalled, (std::vector<int> { 3, 0 }));
}

TEST (HistoryTicker, RecallBringsBackTheProgression)
{
    TickerFixture fixture (5);
    auto& ticker = fixture.ticker;
    auto& processor = fixture.processor;

    // What the editor installs.
    ticker.onRecall = [&] (int index)
    {
        processor.recallHistory (index);
        ticker.scrollOffset = 0.0f;
        ticker.hoverIndex = -1;
    };

    // Both are copied before the click, because recalling changes series and history.
    const auto showing = processor.series;
    const auto entry3 = processor.history[3];

    ticker.scrollOffset = 10.0f;
    // Scroll and hover get non-default values first, so the reset in onRecall can be seen.
    ticker.mouseMove (editortest::clickAt (ticker, fixture.centreOf (3)));
    fixture.click (fixture.centreOf (3));

    EXPECT_EQ (processor.series, entry3);
    // Recall puts the series that was showing at the front of the history.
    EXPECT_EQ (processor.history.front(), showing);
    EXPECT_EQ (ticker.hoverIndex, -1);
    EXPECT_EQ (ticker.scrollOffset, 0.0f);
}
