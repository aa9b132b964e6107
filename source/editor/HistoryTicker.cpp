/*
 * Draws the processor's history as one scrollable row, with the newest entry at the right edge and
 * each older one further left. Every paint measures the entries, clamps the scroll offset to the
 * new range, and records the screen areas of the visible entries and arrows. The mouse handlers
 * hit-test against those recorded areas, so they act on what was last drawn. Drag, wheel and the
 * two arrows all go through setScrollOffset, which clamps and repaints. A click without a drag on
 * an entry passes its index to onRecall.
 */
#include "editor/HistoryTicker.h"

#include "ui/Palette.h"
#include "ui/SurfacePainters.h"

namespace
{
// Space between the chords inside one entry.
constexpr float chordGap = 10.0f;
// Space between entries; a separator line is drawn inside it.
constexpr float entryGap = 24.0f;
// Pixels scrolled per unit of wheel delta.
constexpr float wheelStep = 220.0f;
constexpr float arrowWidth = 18.0f;

juce::Font entryFont() { return juce::Font (16.0f, juce::Font::bold); }
} // namespace

ChordsEditor::HistoryTicker::HistoryTicker (ChordsProcessor& processor)
    : chordsProcessor (processor)
{
}

ChordsEditor::HistoryTicker::~HistoryTicker() = default;

//==============================================================================
void ChordsEditor::HistoryTicker::setScrollOffset (float newOffset)
{
    // Clamped to 0..maxScroll as of the last paint. Paint clamps again once the content width is
    // known.
    scrollOffset = juce::jlimit (0.0f, maxScroll, newOffset);
    repaint();
}

void ChordsEditor::HistoryTicker::scrollBy (float delta) { setScrollOffset (scrollOffset + delta); }

int ChordsEditor::HistoryTicker::entryAt (juce::Point<float> point) const
{
    for (const auto& entry : entryAreas)
        if (entry.area.contains (point))
            return entry.index;

    return -1;
}

void ChordsEditor::HistoryTicker::mouseMove (const juce::MouseEvent& event)
{
    const auto onArrow =
        olderArrowArea.contains (event.position) || newerArrowArea.contains (event.position);
    // The arrows are drawn over the entries, so they take the hover first and no entry is
    // highlighted beneath them.
    const auto hovered = onArrow ? -1 : entryAt (event.position);

    setMouseCursor (onArrow || hovered >= 0 ? juce::MouseCursor::PointingHandCursor
                                            : juce::MouseCursor::NormalCursor);

    if (hovered != hoverIndex)
    {
        hoverIndex = hovered;
        repaint();
    }
}

void ChordsEditor::HistoryTicker::mouseExit (const juce::MouseEvent&)
{
    if (hoverIndex == -1)
        return;

    hoverIndex = -1;
    repaint();
}

void ChordsEditor::HistoryTicker::mouseDown (const juce::MouseEvent& event)
{
    // Storing the start lets a drag move the content by the total mouse travel rather than by
    // summed steps.
    dragStartOffset = scrollOffset;
    dragStartX = event.x;
}

void ChordsEditor::HistoryTicker::mouseDrag (const juce::MouseEvent& event)
{
    // Dragging right raises the offset and reveals older entries. For example, a start offset of
    // 50 and a 30-pixel drag to the right give 80.
    setScrollOffset ((float) (event.x - dragStartX) + dragStartOffset);
}

void ChordsEditor::HistoryTicker::mouseUp (const juce::MouseEvent& event)
{
    // A drag ends as a scroll, not a click.
    if (event.mouseWasDraggedSinceMouseDown())
        return;

    // Arrows page by 80% of the width, so part of the previous view stays in sight; a 300-pixel
    // strip pages by 240.
    const auto page = 0.8f * (float) getWidth();

    if (olderArrowArea.contains (event.position))
    {
        scrollBy (page);
        return;
    }

    if (newerArrowArea.contains (event.position))
    {
        scrollBy (-page);
        return;
    }

    const auto entry = entryAt (event.position);

    if (entry >= 0 && onRecall != nullptr)
        onRecall (entry);
}

void ChordsEditor::HistoryTicker::mouseWheelMove (const juce::MouseEvent&,
                                                  const juce::MouseWheelDetails& wheel)
{
    // Wheel deltas are subtracted, so a delta of 0.1 scrolls 22 pixels towards the newer entries.
    setScrollOffset (scrollOffset - (wheel.deltaX + wheel.deltaY) * wheelStep);
}

//==============================================================================
float ChordsEditor::HistoryTicker::entryWidth (const ChordSeries& entry,
                                               const juce::Font& font) const
{
    // Sums each symbol's width plus a gap, then removes the trailing gap. Symbols of 30 and 40
    // pixels give 30+10+40+10-10 = 80; an empty entry gives 0.
    auto width = 0.0f;

    for (const auto& chord : entry)
        width += font.getStringWidthFloat (chordSymbol (chord)) + chordGap;

    return juce::jmax (width - chordGap, 0.0f);
}

void ChordsEditor::HistoryTicker::paint (juce::Graphics& g)
{
    const auto& history = chordsProcessor.history;
    const auto width = (float) getWidth();
    const auto height = (float) getHeight();

    // Hit areas are rebuilt from scratch, so an entry or arrow not drawn this time cannot be
    // clicked.
    entryAreas.clear();
    olderArrowArea = {};
    newerArrowArea = {};

    // With no history the offset resets, so the first entry appears unscrolled.
    if (history.empty())
    {
        maxScroll = 0.0f;
        scrollOffset = 0.0f;
        g.setFont (juce::Font (13.0f, juce::Font::italic));
        g.setColour (juce::Colour (0xff868ba0).withAlpha (0.8f));
        g.drawText ("your past rolls will appear here", getLocalBounds(),
                    juce::Justification::centredLeft);
        return;
    }

    const auto font = entryFont();
    std::vector<float> widths;
    widths.reserve (history.size());
    auto total = 0.0f;

    for (const auto& entry : history)
    {
        widths.push_back (entryWidth (entry, font));
        total += widths.back() + entryGap;
    }

    // The last entry has no trailing gap. For example, widths 150 and 120 give a total of 318; in
    // a 200-pixel strip the maximum scroll is 318-24-200 = 94.
    maxScroll = juce::jmax (total - entryGap - width, 0.0f);
    scrollOffset = juce::jlimit (0.0f, maxScroll, scrollOffset);

    {
        const juce::Graphics::ScopedSaveState state (g);
        g.reduceClipRegion (getLocalBounds());
        g.setFont (font);

        // Entries are placed right to left from the newest, starting scrollOffset pixels past the
        // right edge.
        auto right = width + scrollOffset;

        for (size_t i = 0; i < history.size(); ++i)
        {
            const auto left = right - widths[i];

            // An entry lying wholly right of the strip is skipped but still moves the position
            // left.
            if (left > width)
            {
                right = left - entryGap;
                continue;
            }

            // Once an entry ends left of 0, every older one does too, so the loop stops.
            if (right < 0.0f)
                break;

            const auto index = (int) i;
            // The hit area reaches 8 pixels past the text on each side, which stays within the
            // 24-pixel gap.
            const juce::Rectangle<float> area (left - 8.0f, 0.0f, widths[i] + 16.0f, height);
            entryAreas.push_back ({ area, index });

            if (index == hoverIndex)
            {
                g.setColour (juce::Colours::white.withAlpha (0.06f));
                g.fillRoundedRectangle (area, 6.0f);
            }

            if (index > 0)
            {
                g.setColour (juce::Colours::black.withAlpha (0.5f));
                // A dark line and a light line one pixel apart mark the gap to the newer entry, 12
                // pixels to the right of this one.
                g.fillRect (right + 12.0f, 3.0f, 1.0f, height - 6.0f);
                g.setColour (juce::Colours::white.withAlpha (0.06f));
                g.fillRect (right + 13.0f, 3.0f, 1.0f, height - 6.0f);
            }

            paintEntry (g, history[i], index, left, font);
            right = left - entryGap;
        }
    }

    // The older arrow shows at the left while older content remains off screen. The newer arrow
    // shows at the right while the row is scrolled.
    if (maxScroll > scrollOffset)
        paintArrow (g, 0.0f, true);

    if (scrollOffset > 0.0f)
        paintArrow (g, width - arrowWidth, false);
}

void ChordsEditor::HistoryTicker::paintEntry (juce::Graphics& g, const ChordSeries& entry,
                                              int index, float left, const juce::Font& font) const
{
    const auto age = (float) index;
    // Entries fade with age: index 0 is fully opaque, and index 2 gets (1 - 0.3) * 0.85 = 0.595.
    // From index 5 on, the 0.3 floor gives 0.255. The hovered entry is always opaque.
    const auto alpha = index == hoverIndex
                           ? 1.0f
                           : juce::jmax (1.0f - 0.15f * age, 0.3f) * (index > 0 ? 0.85f : 1.0f);
    const auto height = juce::roundToInt ((float) getHeight());
    auto x = left;

    for (const auto& chord : entry)
    {
        const auto symbol = chordSymbol (chord);
        const auto textWidth = font.getStringWidthFloat (symbol);
        const auto boxWidth = juce::roundToInt (textWidth + 2.0f);
        const auto boxX = juce::roundToInt (x);

        g.setColour (juce::Colours::black.withAlpha (0.8f));
        // A black copy one pixel down and to the right gives the text a shadow.
        g.drawText (symbol, boxX + 1, 1, boxWidth, height, juce::Justification::centredLeft, true);
        g.setColour (juce::Colour (0xffc8ccd8).withAlpha (alpha));
        g.drawText (symbol, boxX, 0, boxWidth, height, juce::Justification::centredLeft, true);

        x += textWidth + chordGap;
    }
}

void ChordsEditor::HistoryTicker::paintArrow (juce::Graphics& g, float x, bool older)
{
    const auto cy = (float) getHeight() / 2.0f;
    const juce::Rectangle<float> area (x, cy - 14.0f, arrowWidth, 28.0f);
    (older ? olderArrowArea : newerArrowArea) = area;

    ui::drawButtonFace (g, area, 0.0f, ui::Palette::emerald, false, false);

    const auto cx = x + arrowWidth / 2.0f;
    // The older arrow points left and the newer one right. The tip sits 3.5 pixels from the centre
    // and the base 3 pixels the other way.
    const auto pointing = older ? -1.0f : 1.0f;
    juce::Path triangle;
    triangle.addTriangle (cx + 3.5f * pointing, cy, cx - 3.0f * pointing, cy - 5.0f,
                          cx - 3.0f * pointing, cy + 5.0f);
    g.setColour (juce::Colour (0xffc0c4d0));
    g.fillPath (triangle);
}
