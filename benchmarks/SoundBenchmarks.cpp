// Speed of the built-in instrument and of the piano decode.
//
//   cmake --build build --target dorvan_benchmarks dorvan-render && ./build/benchmarks/dorvan_benchmarks
//   benchmarks/compare-sound-tools.sh    (against sox and FluidSynth)
//
// "xRealtime" is seconds of 44.1 kHz audio rendered per second of CPU, in blocks of 512 samples.

#include "sound/PianoSamples.h"
#include "sound/SoundTable.h"
#include "sound/SynthEngine.h"

#include <benchmark/benchmark.h>

namespace
{
constexpr double rate = 44100.0;
constexpr int blockSize = 512;
constexpr int blocksPerSecond = (int) (rate / blockSize) + 1;

/** Renders one second of `numNotes` held notes of a sound, started in the first block. */
void renderNotes (benchmark::State& state, int numNotes)
{
    const auto sound = (int) state.range (0);
    state.SetLabel (soundTable()[(size_t) sound].displayName);

    if (sound == pianoSoundIndex)
        pianoSamples();

    SynthEngine engine;
    juce::AudioBuffer<float> buffer (2, blockSize);
    juce::MidiBuffer noteOns;

    // A spread chord: 4 notes a third apart from 48, or 32 notes a semitone apart from 36.
    for (int i = 0; i < numNotes; ++i)
        noteOns.addEvent (
            juce::MidiMessage::noteOn (1, numNotes <= 4 ? 48 + 4 * i : 36 + i, (juce::uint8) 91),
            0);

    for (auto _ : state)
    {
        state.PauseTiming();
        engine.prepare (rate);
        state.ResumeTiming();

        for (int block = 0; block < blocksPerSecond; ++block)
        {
            buffer.clear();
            engine.render (buffer, block == 0 ? noteOns : juce::MidiBuffer(), sound, 1.0f);
        }

        benchmark::DoNotOptimize (buffer.getReadPointer (0));
    }

    state.counters["xRealtime"] = benchmark::Counter (
        (double) blocksPerSecond * blockSize / rate, benchmark::Counter::kIsIterationInvariantRate);
}

void BM_FourNoteChord (benchmark::State& state) { renderNotes (state, 4); }

void BM_ThirtyTwoVoices (benchmark::State& state) { renderNotes (state, SynthEngine::numVoices); }

/** Wall time: the decode runs on every core. */
void BM_DecodePianoSamples (benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize (decodePianoSamples().size());
}
} // namespace

BENCHMARK (BM_FourNoteChord)->DenseRange (0, numSounds - 1)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_ThirtyTwoVoices)->DenseRange (0, numSounds - 1)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_DecodePianoSamples)->Unit (benchmark::kMillisecond)->Iterations (3)->UseRealTime();
