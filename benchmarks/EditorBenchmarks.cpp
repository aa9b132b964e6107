#include "editor/ChordsEditor.h"
#include "processor/ChordsProcessor.h"

#include <benchmark/benchmark.h>

namespace
{
/** A playing processor with its editor; the transport has published its first chord. */
struct PlayingEditor
{
    PlayingEditor()
    {
        processor.setRateAndBufferSizeDetails (44100.0, 512);
        processor.prepareToPlay (44100.0, 512);
        processor.setPlaying (true);

        juce::AudioBuffer<float> buffer (2, 512);
        juce::MidiBuffer midi;
        processor.processBlock (buffer, midi);
        editor.timerCallback();
    }

    ChordsProcessor processor;
    ChordsEditor editor { processor };
};

// The 33 ms poll when nothing changed: what the editor costs while the player just listens.
void editorIdleTick (benchmark::State& state)
{
    PlayingEditor f;

    for (auto _ : state)
        f.editor.timerCallback();
}
BENCHMARK (editorIdleTick)->Unit (benchmark::kMicrosecond);

// A tick in which the sounding card's progress bar moved.
void editorProgressTick (benchmark::State& state)
{
    PlayingEditor f;
    float progress = 0.0f;

    for (auto _ : state)
    {
        progress = progress > 0.9f ? 0.0f : progress + 0.01f;
        f.processor.chordProgress = progress;
        f.editor.timerCallback();
    }
}
BENCHMARK (editorProgressTick)->Unit (benchmark::kMicrosecond);

// The full refresh after a roll: controls, cards, layout and the shared name height.
void editorSyncFromProcessor (benchmark::State& state)
{
    PlayingEditor f;

    for (auto _ : state)
        f.editor.syncFromProcessor();
}
BENCHMARK (editorSyncFromProcessor)->Unit (benchmark::kMicrosecond);

// Everything drawn at the initial size, as after a resize or a change of instrument.
void editorFullPaint (benchmark::State& state)
{
    PlayingEditor f;
    juce::Image canvas (juce::Image::ARGB, 920, 726, true, juce::SoftwareImageType());

    for (auto _ : state)
    {
        juce::Graphics g (canvas);
        f.editor.paintEntireComponent (g, false);
    }
}
BENCHMARK (editorFullPaint)->Unit (benchmark::kMillisecond);
} // namespace
