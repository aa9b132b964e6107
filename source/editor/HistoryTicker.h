#pragma once

#include "editor/ChordsEditor.h"
#include "processor/ChordsProcessor.h"

#include <functional>
#include <vector>

/** The past progressions on one line, newest at the right, older ones fading to the left.
    Scrolls by drag, wheel and two arrow buttons; a click on an entry asks for its recall.
    Reads the processor's history at every paint. Message thread only. */
class ChordsEditor::HistoryTicker : public juce::Component
{
public:
    explicit HistoryTicker (ChordsProcessor& processor);
    ~HistoryTicker() override;

    void mouseMove (const juce::MouseEvent& event) override;
    void mouseExit (const juce::MouseEvent& event) override;
    void mouseDown (const juce::MouseEvent& event) override;
    void mouseDrag (const juce::MouseEvent& event) override;
    void mouseUp (const juce::MouseEvent& event) override;
    void mouseWheelMove (const juce::MouseEvent& event,
                         const juce::MouseWheelDetails& wheel) override;
    void paint (juce::Graphics& g) override;

    /** An entry's clickable area and its history index (0 = newest). */
    struct EntryArea
    {
        juce::Rectangle<float> area;
        int index = -1;
    };

    /** Largest allowed `scrollOffset` in pixels, as of the last paint. */
    float getMaxScroll() const noexcept { return maxScroll; }

    /** The entries drawn by the last paint, newest first. */
    const std::vector<EntryArea>& getEntryAreas() const noexcept { return entryAreas; }

    /** The arrow buttons of the last paint; empty while not shown. */
    juce::Rectangle<float> getOlderArrowArea() const noexcept { return olderArrowArea; }
    juce::Rectangle<float> getNewerArrowArea() const noexcept { return newerArrowArea; }

    /** Called with the index of a clicked entry (0 = newest). */
    std::function<void (int)> onRecall;

    /** How far the content is shifted right, in pixels; 0 shows the newest entry at the right
        edge. The editor sets it to 0 after every roll and recall. */
    float scrollOffset = 0.0f;

    /** Entry under the mouse, -1 for none. The editor clears it after a recall. */
    int hoverIndex = -1;

private:
    void scrollBy (float delta);
    void setScrollOffset (float newOffset);
    int entryAt (juce::Point<float> point) const;
    float entryWidth (const ChordSeries& entry, const juce::Font& font) const;
    void paintEntry (juce::Graphics& g, const ChordSeries& entry, int index, float left,
                     const juce::Font& font) const;
    void paintArrow (juce::Graphics& g, float x, bool older);

    ChordsProcessor& chordsProcessor;
    float maxScroll = 0.0f;
    float dragStartOffset = 0.0f;
    int dragStartX = 0;
    std::vector<EntryArea> entryAreas;
    juce::Rectangle<float> olderArrowArea;
    juce::Rectangle<float> newerArrowArea;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HistoryTicker)
};
