#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

class ChordsProcessor;

/** The user interface. */
class ChordsEditor : public juce::AudioProcessorEditor
{
public:
    explicit ChordsEditor (ChordsProcessor& processor);
    ~ChordsEditor() override;

    void paint (juce::Graphics& g) override;

    class ChordCard;
    class HistoryTicker;
    class MonitorStrip;

private:
    ChordsProcessor& chordsProcessor;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ChordsEditor)
};
