#pragma once

#include "editor/ChordsEditor.h"
#include "processor/ChordsProcessor.h"

#include <array>

/** The MONITOR panel: the notes of the chord the sequencer last triggered, lit on a drawn
    keyboard from C1 to C7, with marks for notes beyond either end. Polls nothing: the editor
    repaints it when the sounding masks or `hideChord` change. Message thread only. */
class ChordsEditor::MonitorStrip : public juce::Component
{
public:
    using NoteFlags = std::array<bool, 128>;

    explicit MonitorStrip (ChordsProcessor& processor);
    ~MonitorStrip() override;

    void paint (juce::Graphics& g) override;

    /** The processor's sounding masks as one flag per MIDI note; all false while `hideChord`. */
    NoteFlags getSoundingNotes() const;

    /** The area the keyboard is drawn in: the strip inset by 8, sizes clamped at 0. */
    juce::Rectangle<float> getKeyboardArea() const;

    /** In ear workout mode the chord stays hidden unless one sounds and its card at position
        0..7 has been revealed. */
    static bool
        shouldHideChord (const ChordsProcessor& processor,
                         const std::array<bool, ChordsProcessor::maxSeriesLength>& revealed);

    /** Set by the editor's timer; hides the notes behind a veil. */
    bool hideChord = false;

private:
    void paintPanel (juce::Graphics& g, bool anySounding) const;
    void paintRangeMarks (juce::Graphics& g, const NoteFlags& sounding) const;

    ChordsProcessor& chordsProcessor;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MonitorStrip)
};
