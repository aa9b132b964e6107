/*
 * Pins the editor layout to exact pixel rectangles: stand-alone and hosted, at the default size
 * and at the minimum. It also checks the size limits, card widths per series length and the shared
 * name height. expectAll compares a table of named bounds, so every failing row names its
 * component. Panel areas come from the probe as plain rectangles, since the editor paints them
 * itself rather than as children. Any change to the layout grid moves these numbers, so the tables
 * also document it.
 */
#include "EditorTestHelpers.h"

namespace
{
// One row: a label for the failure message, the bounds measured and the bounds expected.
struct Expected
{
    const char* name;
    juce::Rectangle<int> actual;
    juce::Rectangle<int> expected;
};

// Every row is checked even after one fails, so a single run reports all moved components.
void expectAll (const std::vector<Expected>& table)
{
    for (const auto& row : table)
        EXPECT_EQ (row.actual, row.expected) << row.name;
}
} // namespace

// The default 920 × 726 editor with four chords. Cards are 212-pixel columns 12 apart starting at
// x 18 (18, 242, 466, 690), and the header controls stack leftward from the menu at the right
// edge.
TEST (EditorLayout, InitialSizeStandaloneWithFourChords)
{
    EditorFixture f;
    auto p = f.probe();

    ASSERT_EQ (f.editor->getWidth(), 920);
    ASSERT_EQ (f.editor->getHeight(), 726);
    ASSERT_EQ (f.processor->series.size(), 4u);

    // Worked from the right: the menu ends at 866 + 36 = 902, which is 920 − 18, the same 18-pixel
    // margin the cards keep on the left. Panic ends at 856, 10 pixels before the menu.
    expectAll ({
        { "menuButton", p.menu().getBounds(), { 866, 13, 36, 28 } },
        { "panicButton", p.panic().getBounds(), { 794, 13, 62, 28 } },
        { "bpmSlider", p.bpm().getBounds(), { 682, 11, 102, 32 } },
        { "clickVolKnob", p.clickVol().getBounds(), { 646, 12, 30, 30 } },
        { "clickButton", p.click().getBounds(), { 582, 13, 58, 28 } },
        { "freezeButton", p.freeze().getBounds(), { 502, 13, 70, 28 } },
        { "transportButton", p.transport().getBounds(), { 416, 13, 76, 28 } },
        { "card 0", p.card (0).getBounds(), { 18, 64, 212, 216 } },
        { "card 1", p.card (1).getBounds(), { 242, 64, 212, 216 } },
        { "card 2", p.card (2).getBounds(), { 466, 64, 212, 216 } },
        { "card 3", p.card (3).getBounds(), { 690, 64, 212, 216 } },
        { "chordsPanelArea", p.chordsPanel(), { 18, 294, 436, 208 } },
        { "loopPanelArea", p.loopPanel(), { 466, 294, 436, 208 } },
        { "rollButton", p.roll().getBounds(), { 30, 330, 124, 52 } },
        { "autoButton", p.autoRoll().getBounds(), { 30, 390, 124, 32 } },
        { "autoLoopsSelector", p.autoLoops().getBounds(), { 30, 443, 124, 26 } },
        { "countSelector", p.count().getBounds(), { 170, 347, 272, 26 } },
        { "chordTypeSelector", p.chordType().getBounds(), { 170, 394, 272, 26 } },
        { "simplifyToggle", p.simplify().getBounds(), { 170, 428, 132, 28 } },
        { "susToggle", p.sus().getBounds(), { 310, 428, 132, 28 } },
        { "keyLockToggle", p.keyLock().getBounds(), { 170, 460, 110, 28 } },
        { "keyBox", p.keyBox().getBounds(), { 282, 461, 60, 26 } },
        { "scaleBox", p.scaleBox().getBounds(), { 348, 461, 94, 26 } },
        { "barsSelector", p.bars().getBounds(), { 478, 347, 104, 26 } },
        { "octaveSelector", p.octaves().getBounds(), { 596, 347, 104, 26 } },
        { "outputBox", p.output().getBounds(), { 714, 347, 176, 26 } },
        { "voicingSelector", p.voicing().getBounds(), { 478, 402, 128, 26 } },
        { "smoothToggle", p.smooth().getBounds(), { 622, 395, 158, 28 } },
        { "bassToggle", p.bass().getBounds(), { 622, 427, 158, 28 } },
        { "velocityKnob", p.velocity().getBounds(), { 742, 391, 58, 58 } },
        { "levelKnob", p.level().getBounds(), { 810, 391, 58, 58 } },
        { "meterArea", p.meter(), { 876, 391, 14, 58 } },
        { "monitorPanelArea", p.monitorPanel(), { 18, 506, 884, 118 } },
        { "monitorStrip", p.monitor().getBounds(), { 30, 532, 860, 82 } },
        { "historyPanelArea", p.historyPanel(), { 18, 634, 884, 82 } },
        { "historyTicker", p.ticker().getBounds(), { 30, 662, 860, 46 } },
    });

    EXPECT_TRUE (p.monitor().isVisible());
    EXPECT_TRUE (p.level().isVisible());
    EXPECT_TRUE (p.transport().isVisible());
    EXPECT_TRUE (p.click().isVisible());
    EXPECT_TRUE (p.clickVol().isVisible());
    // The routing link shows only when hosted.
    EXPECT_FALSE (p.routingLink().isVisible());
    EXPECT_EQ (p.visibleCards(), 4);
}

// Hosted, the routing link takes a strip at the bottom and the cards lose 20 pixels of height (216
// to 196). Every panel below them moves up by the same 20.
TEST (EditorLayout, HostedAddsRoutingStripAndShiftsPanels)
{
    EditorFixture f (true);
    auto p = f.probe();

    expectAll ({
        { "routingLink", p.routingLink().getBounds(), { 16, 706, 200, 18 } },
        { "freezeButton", p.freeze().getBounds(), { 682 - 80, 13, 70, 28 } },
        { "transportButton", p.transport().getBounds(), { 602 - 86, 13, 76, 28 } },
        { "card 0", p.card (0).getBounds(), { 18, 64, 212, 196 } },
        { "chordsPanelArea", p.chordsPanel(), { 18, 274, 436, 208 } },
        { "loopPanelArea", p.loopPanel(), { 466, 274, 436, 208 } },
        { "rollButton", p.roll().getBounds(), { 30, 310, 124, 52 } },
        { "monitorPanelArea", p.monitorPanel(), { 18, 486, 884, 118 } },
        { "monitorStrip", p.monitor().getBounds(), { 30, 512, 860, 82 } },
        { "historyPanelArea", p.historyPanel(), { 18, 614, 884, 82 } },
        { "historyTicker", p.ticker().getBounds(), { 30, 642, 860, 46 } },
    });

    EXPECT_TRUE (p.routingLink().isVisible());
    EXPECT_FALSE (p.transport().isVisible());
    EXPECT_FALSE (p.click().isVisible());
    EXPECT_FALSE (p.clickVol().isVisible());
    // Hosted, the bpm slider is disabled.
    EXPECT_FALSE (p.bpm().isEnabled());
}

// At the minimum 860 × 520 the monitor and its panel are dropped, and the cards shrink to 138
// pixels high.
TEST (EditorLayout, MinimumSizeDropsTheMonitor)
{
    EditorFixture f;
    auto p = f.probe();
    f.editor->setSize (860, 520);

    EXPECT_FALSE (p.monitor().isVisible());
    EXPECT_TRUE (p.monitorPanel().isEmpty());
    EXPECT_EQ (p.card (0).getHeight(), 138);
    // Without the monitor, the history panel moves up to y 428 and narrows to 860 − 36 = 824.
    EXPECT_EQ (p.historyPanel(), juce::Rectangle<int> (18, 428, 824, 82));

    // The monitor's threshold is exactly 54 + 460 + 92 = 606 pixels of height: 606 shows it, 605
    // does not.
    f.editor->setSize (860, 54 + 460 + 92);
    EXPECT_TRUE (p.monitor().isVisible()) << "460 pixels left is enough";
    f.editor->setSize (860, 54 + 459 + 92);
    EXPECT_FALSE (p.monitor().isVisible());
}

TEST (EditorLayout, SizeLimits)
{
    EditorFixture f;
    auto* constrainer = f.editor->getConstrainer();
    // The assert keeps the reads below from going through a null constrainer.
    ASSERT_NE (constrainer, nullptr);
    EXPECT_EQ (constrainer->getMinimumWidth(), 860);
    EXPECT_EQ (constrainer->getMinimumHeight(), 520);
    EXPECT_EQ (constrainer->getMaximumWidth(), 4096);
    EXPECT_EQ (constrainer->getMaximumHeight(), 2400);
    EXPECT_TRUE (f.editor->isResizable());
}

// Cards share 884 pixels (920 − 36) less a 12-pixel gap between neighbours. One card takes all
// 884, and eight take (884 − 7 × 12) / 8 = 100 each.
TEST (EditorLayout, CardWidthsFollowTheSeriesLength)
{
    struct Case
    {
        int length;
        int width;
    };
    const Case cases[] = { { 1, 884 }, { 8, (884 - 84) / 8 } };

    for (const auto& c : cases)
    {
        EditorFixture f;
        auto p = f.probe();
        f.processor->setSeriesLength (c.length);
        f.editor->syncFromProcessor();

        EXPECT_EQ (p.visibleCards(), c.length);
        for (int i = 0; i < c.length; ++i)
        {
            EXPECT_EQ (p.card (i).getWidth(), c.width) << c.length << " chords, card " << i;
            // Each card starts one width plus one gap after the previous one, so card 3 of eight
            // sits at 18 + 3 × 112 = 354.
            EXPECT_EQ (p.card (i).getX(), 18 + i * (c.width + 12));
        }
    }
}

// All cards use one name height set by the hardest name to fit. Short names keep 42% of the
// 216-pixel card height (90.72), while a long one lowers it for every card.
TEST (EditorLayout, NameHeightIsSharedAndNeverBelowFourteen)
{
    EditorFixture f;
    auto p = f.probe();
    f.processor->series = { Chord { "C" }, Chord { "D" }, Chord { "E" }, Chord { "F" } };
    f.editor->syncFromProcessor();

    for (int i = 0; i < 4; ++i)
        EXPECT_FLOAT_EQ (p.card (i).nameHeight, 216.0f * 0.42f)
            << "short names keep the full height";

    f.processor->setSeriesLength (8);
    // A single long chord on card 3 must lower the shared height for all eight cards.
    f.processor->series[3] = Chord { "F#", ChordQuality::minor, SeventhKind::majorSeventh, true };
    f.editor->syncFromProcessor();

    const float shared = p.card (0).nameHeight;
    EXPECT_LT (shared, 216.0f * 0.42f);
    for (int i = 0; i < 8; ++i)
        EXPECT_FLOAT_EQ (p.card (i).nameHeight, shared) << "card " << i;

    // At the minimum size, an overlong root would push the fitted height under 14, so it is
    // clamped there. Card 7 shows the clamp is shared as well.
    f.editor->setSize (860, 520);
    f.processor->series[0] = Chord { "Ab", ChordQuality::minor, SeventhKind::majorSeventh, true };
    f.processor->series[0].root = "Abbbbbbbbbbbbbbbbb";
    f.editor->syncFromProcessor();
    EXPECT_FLOAT_EQ (p.card (0).nameHeight, 14.0f);
    EXPECT_FLOAT_EQ (p.card (7).nameHeight, 14.0f);
}
