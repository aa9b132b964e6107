/*
 * A row of equal segments, one per label, selected either by a single index or, after
 * setMultiSelect, by a bitmask. Each segment has a lit value that paint draws from. stepAnimation
 * eases every lit value towards its target and reports through the animator's onFrame whether any
 * segment is still moving. The first setter call (synced false) snaps the lit values with no fade,
 * and later changes animate on a 16 ms timer. Clicks change the selection, animate, and pass the
 * new index or mask to onChange.
 */
#include "ui/SegmentedSelector.h"

#include "ui/Glow.h"
#include "ui/SurfacePainters.h"

namespace ui
{
SegmentedSelector::SegmentedSelector (const juce::StringArray& labelsToUse,
                                      juce::Colour accentToUse)
    : labels (labelsToUse)
    , accent (accentToUse)
{
    // An empty label list gets one blank label, so the segment count is never zero in paint,
    // mouseDown or jlimit.
    if (labels.isEmpty())
        labels.add ({});

    litValues.assign ((size_t) labels.size(), 0.0f);
    litValues[0] = 1.0f;
    animator.onFrame = [this] { return stepAnimation(); };
}

SegmentedSelector::~SegmentedSelector() { animator.stopTimer(); }

void SegmentedSelector::setSelectedIndex (int index)
{
    index = juce::jlimit (0, labels.size() - 1, index);

    // Before the first sync, even an unchanged value passes through, so updateDisplay can snap the
    // lit values.
    if (synced && index == selectedIndex)
        return;

    selectedIndex = index;
    updateDisplay();
}

void SegmentedSelector::setSelectedMask (int mask)
{
    if (synced && mask == selectedMask)
        return;

    selectedMask = mask;
    updateDisplay();
}

void SegmentedSelector::setMultiSelect()
{
    multiSelect = true;
    startAnimation();
}

float SegmentedSelector::getLitValue (int index) const
{
    return juce::isPositiveAndBelow (index, (int) litValues.size()) ? litValues[(size_t) index]
                                                                    : 0.0f;
}

bool SegmentedSelector::isTargeted (int index) const
{
    // Only bits 0 to 30 are tested, keeping 1 << index inside an int. In multi-select mode, later
    // segments never light.
    return multiSelect ? (index < 31 && (selectedMask & (1 << index)) != 0)
                       : index == selectedIndex;
}

void SegmentedSelector::updateDisplay()
{
    if (synced)
    {
        startAnimation();
        return;
    }

    synced = true;

    for (size_t i = 0; i < litValues.size(); ++i)
        litValues[i] = isTargeted ((int) i) ? 1.0f : 0.0f;

    repaint();
}

void SegmentedSelector::startAnimation()
{
    if (! animator.isTimerRunning())
        animator.startTimer (16);
}

bool SegmentedSelector::stepAnimation()
{
    auto moving = false;

    for (size_t i = 0; i < litValues.size(); ++i)
    {
        const auto target = isTargeted ((int) i) ? 1.0f : 0.0f;
        auto& lit = litValues[i];
        // Each frame closes 40% of the gap, for example 0, 0.4, 0.64, 0.784, until it is within
        // 0.01.
        lit += (target - lit) * 0.4f;

        if (std::abs (target - lit) < 0.01f)
            lit = target;
        else
            moving = true;
    }

    repaint();
    return moving;
}

void SegmentedSelector::mouseDown (const juce::MouseEvent& event)
{
    if (! isEnabled())
        return;

    const auto count = labels.size();
    const auto segment = (float) getWidth() / (float) count;
    // For example, with width 300 and 3 labels, a click at x = 250 gives 250 / 100 = segment 2.
    const auto index =
        segment > 0.0f ? juce::jlimit (0, count - 1, (int) ((float) event.x / segment)) : 0;

    if (multiSelect)
    {
        const auto bit = 1 << index;

        // Clicking the only selected segment is ignored, so a click never empties a one-bit mask.
        if (selectedMask == bit)
            return;

        selectedMask ^= bit;
        startAnimation();

        if (onChange)
            onChange (selectedMask);

        return;
    }

    if (index == selectedIndex)
        return;

    selectedIndex = index;
    startAnimation();

    if (onChange)
        onChange (index);
}

void SegmentedSelector::paint (juce::Graphics& g)
{
    const auto width = (float) getWidth();
    const auto height = (float) getHeight();
    drawRecessedWell (g, { 0.0f, 0.0f, width, height }, 6.0f);

    const auto count = (int) litValues.size();
    const auto segment = width / (float) count;
    const auto cellWidth = juce::jmax (segment - 6.0f, 0.0f);
    const auto cellHeight = juce::jmax (height - 6.0f, 0.0f);
    // Glows are drawn only when the accent's perceived brightness is above 0.4.
    const auto glows = perceivedBrightness (accent) > 0.4f;

    g.setFont (juce::Font (12.0f));

    for (int i = 0; i < count; ++i)
    {
        const auto lit = litValues[(size_t) i];
        const juce::Rectangle<float> cell ((float) i * segment + 3.0f, 3.0f, cellWidth, cellHeight);

        if (lit > 0.004f && glows)
        {
            juce::Path outline;
            outline.addRoundedRectangle (cell,
                                         juce::jmin (4.0f, cellWidth / 2.0f, cellHeight / 2.0f));
            drawGlow (g, outline, accent.withAlpha (lit * 0.45f), 11);
            drawGlow (g, outline, accent.withAlpha (lit * 0.5f), 5);
        }

        // drawButtonFace paints the cell at its lit level and returns the colour used for the
        // label.
        g.setColour (drawButtonFace (g, cell, lit, accent, false, false));
        g.drawText (labels[i], cell, juce::Justification::centred, true);
    }
}
} // namespace ui
