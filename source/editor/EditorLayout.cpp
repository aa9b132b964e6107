/*
 * Positions every child component from the editor's current size. resized() carves the bounds from
 * the bottom up: the routing strip in plugins, the header from the top, then history, the monitor
 * only when enough height remains, and the two side-by-side panels; whatever is left goes to the
 * chord cards. The panel rectangles are stored in members that the paint code draws behind the
 * controls. VerticalCursor clips each strip to the height that remains, so in small windows
 * controls shrink to zero height instead of spilling out of their panel. updateNameHeight() runs
 * last because it measures the card sizes that layOutCards() has just set.
 */
#include "editor/ChordCard.h"
#include "editor/ChordsEditor.h"
#include "editor/HistoryTicker.h"
#include "editor/MonitorStrip.h"
#include "processor/ChordsProcessor.h"

namespace
{
constexpr int headerHeight = 54;
constexpr int historyHeight = 92;
constexpr int monitorHeight = 128;
// The monitor panel is shown only if at least this much height remains after the header, history
// and routing strip.
constexpr int minimumHeightForMonitor = 460;
constexpr int panelsHeight = 216;
constexpr int routingStripHeight = 20;
constexpr int selectorHeight = 26;
// Height reserved above a selector for its caption; drawControlLabel() draws the caption 17 px
// above the control's top.
constexpr int labelRoom = 17;

/** Hands out strips from the top of a fixed height, never more than is left. */
struct VerticalCursor
{
    int y;
    int rest;

    /** Takes up to n pixels; returns the strip's top. */
    int take (int n, int& taken)
    {
        // Example: with rest 30, take(52) gives taken 30 and rest 0, so every later take returns
        // zero height at the same y.
        taken = juce::jmin (n, rest);
        const int top = y;
        y += taken;
        rest -= taken;
        return top;
    }

    // Gaps use up space the same way, so they shrink too when little is left.
    void skip (int n)
    {
        int taken;
        take (n, taken);
    }
};
} // namespace

void ChordsEditor::resized()
{
    const int width = getWidth();
    auto area = getLocalBounds();

    if (! standalone)
    {
        // Removed first so the strip sits at the very bottom, below the history panel.
        const auto strip = area.removeFromBottom (routingStripHeight);
        routingLink.setBounds (16, strip.getY(), 200, juce::jmax (strip.getHeight() - 2, 0));
    }

    layOutHeader (area);

    // usable leaves an 18 px margin on each side, and inner another 12 px on each side inside a
    // panel. Example: width 800 gives usable 764 and inner 740.
    const int usable = juce::jmax (width - 36, 0);
    const int inner = juce::jmax (width - 60, 0);

    const auto history = area.removeFromBottom (historyHeight);
    const int historyPanel = juce::jmax (history.getHeight() - 10, 0);
    historyPanelArea = { 18, history.getY(), usable, historyPanel };
    // The ticker starts 28 px below the panel top, under its title. If the panel is 28 px or
    // shorter the ticker gets zero height.
    historyTicker->setBounds (30, history.getY() + 28, inner,
                              historyPanel > 28 ? juce::jmax (historyPanel - 36, 0) : 0);

    // The panel area is emptied when the monitor is hidden; paintPanels() also checks the strip's
    // visibility before drawing its frame.
    if (area.getHeight() >= minimumHeightForMonitor)
    {
        monitorStrip->setVisible (true);
        const auto monitor = area.removeFromBottom (monitorHeight);
        const int monitorPanel = juce::jmax (monitor.getHeight() - 10, 0);
        monitorPanelArea = { 18, monitor.getY(), usable, monitorPanel };
        monitorStrip->setBounds (30, monitor.getY() + 26, inner,
                                 monitorPanel > 26 ? juce::jmax (monitorPanel - 36, 0) : 0);
    }
    else
    {
        monitorStrip->setVisible (false);
        monitorPanelArea = {};
    }

    const auto panels = area.removeFromBottom (panelsHeight);
    const int panelHeight = juce::jmax (panels.getHeight() - 8, 0);
    // The chords panel gets half of (width − 48), never more than usable, and the loop panel gets
    // what is left after a gap of up to 12 px. Example: width 800 gives chordsWidth 376, gap 12
    // and a loop panel of 376.
    const int chordsWidth = juce::jmin (usable, (width - 48) / 2);
    const int gap = juce::jmin (usable - chordsWidth, 12);
    chordsPanelArea = { 18, panels.getY() + 4, chordsWidth, panelHeight };
    loopPanelArea = { 18 + chordsWidth + gap, panels.getY() + 4, usable - chordsWidth - gap,
                      panelHeight };

    layOutChordsPanel (chordsPanelArea);
    layOutLoopPanel (loopPanelArea);
    // The cards get whatever height is left above the panels.
    layOutCards (area);
    updateNameHeight();
}

void ChordsEditor::layOutHeader (juce::Rectangle<int>& area)
{
    // The header height is removed from the area even though the header controls below use fixed y
    // positions.
    area.removeFromTop (headerHeight);

    // The header controls are chained right to left from the menu button, each one placed from the
    // previous control's x.
    menuButton.setBounds (getWidth() - 54, 13, 36, 28);
    panicButton.setBounds (menuButton.getX() - 72, 13, 62, 28);
    bpmSlider.setBounds (panicButton.getX() - 112, 11, 102, 32);

    int anchor = bpmSlider.getX();
    // In the standalone app the click knob and click button sit between the tempo bar and freeze,
    // so freeze is anchored to the click button instead.
    if (standalone)
    {
        clickVolKnob.setBounds (bpmSlider.getX() - 36, 12, 30, 30);
        clickButton.setBounds (clickVolKnob.getX() - 64, 13, 58, 28);
        anchor = clickButton.getX();
    }

    freezeButton.setBounds (anchor - 80, 13, 70, 28);
    transportButton.setBounds (freezeButton.getX() - 86, 13, 76, 28);
}

void ChordsEditor::layOutChordsPanel (juce::Rectangle<int> panel)
{
    const int x0 = panel.getX() + 12;
    // 36 px from the panel top leaves room for the panel title drawn by paintPanels().
    const int y0 = panel.getY() + 36;
    const int innerWidth = juce::jmax (panel.getWidth() - 24, 0);
    const int innerHeight = juce::jmax (panel.getHeight() - 48, 0);
    int taken;

    // Left column, at most 124 px wide: roll, auto and the auto-loops selector.
    const int leftWidth = juce::jmin (innerWidth, 124);
    VerticalCursor left { y0, innerHeight };
    int top = left.take (52, taken);
    rollButton.setBounds (x0, top, leftWidth, taken);
    left.skip (8);
    top = left.take (32, taken);
    autoButton.setBounds (x0, top, leftWidth, taken);
    left.skip (21);
    top = left.take (selectorHeight, taken);
    autoLoopsSelector.setBounds (x0, top, leftWidth, taken);

    const int columnGap = juce::jmin (innerWidth - leftWidth, 16);
    const int x1 = x0 + leftWidth + columnGap;
    const int rightWidth = innerWidth - leftWidth - columnGap;
    VerticalCursor right { y0, innerHeight };

    // Each right-column selector reserves 43 px, which is labelRoom (17) plus selectorHeight (26),
    // so its caption fits above it.
    top = right.take (43, taken);
    countSelector.setBounds (x1, top + labelRoom, rightWidth, selectorHeight);
    right.skip (4);
    top = right.take (43, taken);
    chordTypeSelector.setBounds (x1, top + labelRoom, rightWidth, selectorHeight);
    right.skip (8);

    top = right.take (28, taken);
    // Simplify gets at most half the column and never more than 132 px; sus takes the rest after a
    // gap.
    const int simplifyWidth = juce::jmin (rightWidth, rightWidth / 2, 132);
    const int toggleGap = juce::jmin (rightWidth - simplifyWidth, 8);
    simplifyToggle.setBounds (x1, top, simplifyWidth, taken);
    susToggle.setBounds (x1 + simplifyWidth + toggleGap, top,
                         rightWidth - simplifyWidth - toggleGap, taken);
    right.skip (4);

    top = right.take (28, taken);
    const int keyLockWidth = juce::jmin (rightWidth, 110);
    const int gap2 = juce::jmin (rightWidth - keyLockWidth, 2);
    // The key box has a 60 px slot, and scaleBox gets what remains, capped at 118 px.
    const int slot = juce::jmin (rightWidth - keyLockWidth - gap2, 60);
    const int gap3 = juce::jmin (rightWidth - keyLockWidth - gap2 - slot, 6);
    // Centres the 26 px boxes vertically in the row: a full 28 px row gives an offset of 1.
    const int boxY = top + (taken - selectorHeight) / 2;
    keyLockToggle.setBounds (x1, top, keyLockWidth, taken);
    // (slot − 60) / 2 centres the fixed 60 px key box on its slot; a narrower slot gives a
    // negative offset, so the box overhangs both sides.
    keyBox.setBounds (x1 + keyLockWidth + gap2 + (slot - 60) / 2, boxY, 60, selectorHeight);
    scaleBox.setBounds (x1 + keyLockWidth + gap2 + slot + gap3, boxY,
                        juce::jmin (rightWidth - keyLockWidth - gap2 - slot - gap3, 118),
                        selectorHeight);
}

void ChordsEditor::layOutLoopPanel (juce::Rectangle<int> panel)
{
    const int lx = panel.getX();
    const int ly = panel.getY();
    const int innerWidth = juce::jmax (panel.getWidth() - 24, 0);
    const int innerHeight = juce::jmax (panel.getHeight() - 48, 0);

    const int row1 = juce::jmin (innerHeight, 43);
    int x = lx + 12;
    int restWidth = innerWidth;
    // Clips each width and the gap after it to the remaining row width, so controls further to the
    // right shrink first.
    const auto placeInRow = [&] (juce::Component& c, int wanted, int gapAfter)
    {
        const int w = juce::jmin (restWidth, wanted);
        c.setBounds (x, ly + 53, w, selectorHeight);
        x += w;
        restWidth -= w;
        const int gap = juce::jmin (restWidth, gapAfter);
        x += gap;
        restWidth -= gap;
    };
    placeInRow (barsSelector, 104, 14);
    placeInRow (octaveSelector, 104, 14);
    // The output box fills the rest of the first row.
    outputBox.setBounds (x, ly + 53, restWidth, selectorHeight);

    const int rowGap = juce::jmin (innerHeight - row1, 12);
    const int top2 = ly + row1 + rowGap;
    const int row2 = innerHeight - row1 - rowGap;

    const int voicingWidth = juce::jmin (innerWidth, 128);
    voicingSelector.setBounds (lx + 12, top2 + 53, voicingWidth, selectorHeight);

    const int widthAfterVoicing = innerWidth - voicingWidth;
    const int voicingGap = juce::jmin (widthAfterVoicing, 16);
    const int toggleX = lx + 12 + voicingWidth + voicingGap;
    // Leaves 96 px to the right of the toggles for the knobs and caps the toggles at 158 px, never
    // below zero. Example: innerWidth 352 gives voicing 128, gap 16 and toggles 112 px wide.
    const int toggleWidth = juce::jmax (juce::jmin (widthAfterVoicing - voicingGap - 96, 158), 0);

    VerticalCursor toggles { top2 + 46, juce::jmax (juce::jmin (row2, 86) - 10, 0) };
    int taken;
    int top = toggles.take (28, taken);
    smoothToggle.setBounds (toggleX, top, toggleWidth, taken);
    toggles.skip (4);
    top = toggles.take (28, taken);
    bassToggle.setBounds (toggleX, top, toggleWidth, taken);

    // Right edge 24 px inside the panel. The level knob spans right − 68 to right − 10, so the 14
    // px meter at right − 2 sits 8 px to its right.
    const int right = panel.getWidth() > 24 ? lx + panel.getWidth() - 24 : lx;
    meterArea = { right - 2, top2 + 42, 14, 58 };
    levelKnob.setBounds (right - 68, top2 + 42, 58, 58);
    velocityKnob.setBounds (levelKnob.getX() - 68, levelKnob.getY(), 58, 58);
    // The level knob is hidden without the built-in synth; paintLabels() and paintMeter() check
    // the same flag.
    levelKnob.setVisible (chordsProcessor.useBuiltInSynth.load());
}

void ChordsEditor::layOutCards (juce::Rectangle<int> strip)
{
    // A queued change that shortens the series keeps the cards up to the sounding one visible,
    // so the row is divided among the visible cards rather than the series length alone.
    int visibleCount = (int) chordsProcessor.series.size();
    for (int i = 0; i < numCards; ++i)
        if (cards[i]->isVisible())
            visibleCount = juce::jmax (visibleCount, i + 1);

    const int n = juce::jmax (visibleCount, 1);
    const int usable = juce::jmax (getWidth() - 36, 0);
    // Splits usable width into n cards with 12 px gaps between them. Example: usable 764 and n 4
    // give (764 − 48 + 12) / 4 = 182, and 4 × 182 + 3 × 12 = 764.
    const int cardWidth = (usable - 12 * n + 12) / n;
    // Leaves 10 px above and below the cards.
    const int height = strip.getHeight() > 20 ? strip.getHeight() - 20 : 0;

    for (int i = 0; i < numCards; ++i)
        if (cards[i]->isVisible())
            cards[i]->setBounds (18 + i * (cardWidth + 12), strip.getY() + 10, cardWidth, height);
}

// Gives all visible cards one shared name font height so their names match in size.
void ChordsEditor::updateNameHeight()
{
    // Start value for the minimum search; it is never applied, because the method returns early
    // when no card is visible.
    float shared = 1000.0f;
    bool anyVisible = false;

    for (auto* card : cards)
    {
        if (! card->isVisible())
            continue;

        anyVisible = true;
        const auto cardWidth = (float) card->getWidth();
        // The starting height is 42% of the card height, at least 18 px.
        auto height = juce::jmax ((float) card->getHeight() * 0.42f, 18.0f);

        juce::GlyphArrangement glyphs;
        glyphs.addLineOfText (juce::Font (height), card->chordName, 0.0f, 0.0f);
        const auto textWidth = glyphs.getBoundingBox (0, -1, true).getWidth();

        // If the name is wider than 86% of the card, the height is scaled down in proportion, to
        // no less than 14 px. Example: height 84 with text 200 px wide on a 182 px card gives 84 ×
        // 156.5 / 200 ≈ 65.7.
        if (textWidth > cardWidth * 0.86f)
            height = juce::jmax (height * (cardWidth * 0.86f) / textWidth, 14.0f);

        shared = juce::jmin (shared, height);
    }

    if (! anyVisible)
        return;

    for (auto* card : cards)
    {
        if (card->isVisible())
        {
            card->nameHeight = shared;
            card->repaint();
        }
    }
}
