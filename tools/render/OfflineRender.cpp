/*
 * Runs the chords processor offline. runRender loads optional saved state, builds a seeded
 * processor, optionally prints it as JSON and saves its state, then plays it block by block into a
 * WAV writer. When MIDI is requested, it also plays a second processor built from the same seed
 * and state into a MidiCapture. play stands in for both the host and the app's timer, calling
 * processBlock and then timerCallback once per 50 ms of rendered audio.
 */
#include "OfflineRender.h"

#include "MidiCapture.h"
#include "RenderReport.h"
#include "processor/ChordsProcessor.h"

#include <juce_audio_formats/juce_audio_formats.h>

namespace
{
constexpr int beatsPerBar = 4;
constexpr double timerPeriodSeconds = 0.05;

/** The sequencer's own beat length in whole samples. */
int samplesPerBeat (const ChordsProcessor& processor, double sampleRate)
{
    // The tempo is clamped to 30..300 BPM and the beat length truncated, never below 1 sample; 120
    // BPM at 44100 Hz gives 22050 samples.
    const auto bpm = (double) juce::jlimit (30.0f, 300.0f, processor.bpm.load());
    return std::max (1, (int) (sampleRate * 60.0 / bpm));
}

juce::int64 renderLength (const ChordsProcessor& processor, const RenderOptions& options)
{
    // A seconds option wins over loops; otherwise loops is dereferenced, so the caller must have
    // set one of the two.
    if (options.seconds)
        return (juce::int64) std::llround (*options.seconds * options.sampleRate);

    const auto bars = juce::jlimit (1, 4, processor.barsPerChord.load());
    // Example: 2 loops of 4 chords at 2 bars each, with 22050 samples per beat, give 2 x 4 x 8 x
    // 22050 = 1411200 samples.
    const auto samplesPerChord =
        (juce::int64) bars * beatsPerBar * samplesPerBeat (processor, options.sampleRate);
    return (juce::int64) *options.loops * (juce::int64) processor.series.size() * samplesPerChord;
}

/** A processor in the state the options describe, transport running from chord 0. */
std::unique_ptr<ChordsProcessor> makeProcessor (const RenderOptions& options, juce::int64 seed,
                                                const juce::MemoryBlock& state)
{
    auto processor = std::make_unique<ChordsProcessor>();

    // Automatic rolls are driven below, every 50 ms of rendered audio, as the app's timer would.
    processor->stopTimer();
    // Seeding before the roll makes it repeat for a given seed, which the MIDI twin relies on.
    processor->random.setSeed (seed);

    if (options.pose.isNotEmpty())
        processor->applyPose (options.pose);
    else
        processor->roll();

    // Saved state is applied after the pose or roll, and explicit sound and BPM options after
    // that, so the options override the state.
    if (state.getSize() > 0)
        processor->setStateInformation (state.getData(), (int) state.getSize());

    if (options.sound.isNotEmpty())
        processor->setOutput (options.sound);

    if (options.bpm)
        processor->bpm = *options.bpm;

    processor->setPlaying (true);
    return processor;
}

void play (ChordsProcessor& processor, const RenderOptions& options, juce::int64 length,
           juce::AudioFormatWriter* writer, MidiCapture* capture)
{
    processor.setRateAndBufferSizeDetails (options.sampleRate, options.blockSize);
    processor.prepareToPlay (options.sampleRate, options.blockSize);

    juce::AudioBuffer<float> buffer (2, options.blockSize);
    juce::MidiBuffer midi;
    // At 48000 Hz the timer fires every 2400 samples; the remainder carries over, so one long
    // block can fire it several times.
    const auto timerPeriod =
        std::max ((juce::int64) 1, (juce::int64) (options.sampleRate * timerPeriodSeconds));
    juce::int64 sinceTimer = 0;

    const auto playBlock = [&] (juce::int64 start, int numSamples)
    {
        // The last block may be shorter, and keeping the existing allocation avoids reallocating
        // for it.
        buffer.setSize (2, numSamples, false, false, true);
        midi.clear();

        if (capture != nullptr)
            capture->setBlockStart (start);

        processor.processBlock (buffer, midi);
    };

    for (juce::int64 done = 0; done < length;)
    {
        const auto numSamples = (int) std::min ((juce::int64) options.blockSize, length - done);
        playBlock (done, numSamples);

        if (writer != nullptr)
            writer->writeFromAudioSampleBuffer (buffer, 0, numSamples);

        done += numSamples;

        for (sinceTimer += numSamples; sinceTimer >= timerPeriod; sinceTimer -= timerPeriod)
            processor.timerCallback();
    }

    // The MIDI ends as a stopped transport ends it: note-offs and all-notes-off.
    if (capture != nullptr)
    {
        // The stop block starts at sample length, one past the audio, and only the MIDI capture
        // sees it.
        processor.setPlaying (false);
        playBlock (length, 1);
    }

    processor.releaseResources();
}

juce::String renderAudio (ChordsProcessor& processor, const RenderOptions& options,
                          juce::int64 length)
{
    if (options.outFile == juce::File())
    {
        play (processor, options, length, nullptr, nullptr);
        return {};
    }

    // Deleted first because the stream would otherwise append to an old file.
    options.outFile.deleteFile();
    auto stream = std::make_unique<juce::FileOutputStream> (options.outFile);

    if (! stream->openedOk())
        return "cannot write " + options.outFile.getFullPathName();

    juce::WavAudioFormat wav;
    // Writes 24-bit stereo at the render rate. On success the writer takes over the stream, hence
    // the release below, and it finishes the file when it is destroyed at return.
    std::unique_ptr<juce::AudioFormatWriter> writer (
        wav.createWriterFor (stream.get(), options.sampleRate, 2, 24, {}, 0));

    if (writer == nullptr)
        return "cannot write a WAV file at " + juce::String (options.sampleRate) + " Hz";

    stream.release();
    play (processor, options, length, writer.get(), nullptr);
    return {};
}

juce::String renderMidi (const RenderOptions& options, juce::int64 seed,
                         const juce::MemoryBlock& state, juce::int64 length)
{
    // A twin processor, seeded alike, sends the same events to a capturing device instead.
    MidiCapture capture;
    auto processor = makeProcessor (options, seed, state);
    // The opener ignores the requested name and always returns a device that feeds the capture.
    processor->getMidiOutputSlot().setDeviceOpener ([&capture] (const juce::String&)
                                                    { return capture.makeDevice(); });
    processor->setOutput ("dorvan-render");
    // The beat length is taken before playing, from the same tempo the sequencer counts, so the
    // MIDI tempo map matches it.
    const auto beat = samplesPerBeat (*processor, options.sampleRate);
    play (*processor, options, length, nullptr, &capture);
    // Destroying the processor before writing drops its device, which refers to the capture.
    processor.reset();

    if (! capture.writeTo (options.midiFile, options.sampleRate, beat))
        return "cannot write " + options.midiFile.getFullPathName();

    return {};
}

juce::String loadState (const juce::File& file, juce::MemoryBlock& state)
{
    if (file == juce::File())
        return {};

    if (! file.existsAsFile() || ! file.loadFileAsData (state))
        return "cannot read " + file.getFullPathName();

    const auto xml =
        juce::AudioProcessor::getXmlFromBinary (state.getData(), (int) state.getSize());

    // Only a blob holding a ChordsState XML element is accepted as saved state.
    if (xml == nullptr || ! xml->hasTagName ("ChordsState"))
        return file.getFullPathName() + " is not a saved state";

    return {};
}
} // namespace

RenderOutcome runRender (const RenderOptions& options)
{
    RenderOutcome outcome;
    juce::MemoryBlock state;

    // Each stage stops at the first error and returns it along with whatever JSON was produced so
    // far.
    if ((outcome.error = loadState (options.stateFile, state)).isNotEmpty())
        return outcome;

    // The chosen seed is reused for the MIDI twin, so both renders roll the same chords.
    const auto seed = options.hasSeed ? options.seed : juce::Random::getSystemRandom().nextInt64();
    auto processor = makeProcessor (options, seed, state);

    if (options.print)
        outcome.json = describeAsJson (*processor, seed);

    if (options.saveStateFile != juce::File())
    {
        juce::MemoryBlock saved;
        processor->getStateInformation (saved);

        if (! options.saveStateFile.replaceWithData (saved.getData(), saved.getSize()))
        {
            outcome.error = "cannot write " + options.saveStateFile.getFullPathName();
            return outcome;
        }
    }

    // Without seconds or loops, the run only prints and saves state.
    if (! options.seconds && ! options.loops)
        return outcome;

    const auto length = renderLength (*processor, options);

    // Audio is rendered when an audio file is named or when no MIDI file is, and MIDI only if no
    // earlier step failed.
    if (options.outFile != juce::File() || options.midiFile == juce::File())
        outcome.error = renderAudio (*processor, options, length);

    if (outcome.error.isEmpty() && options.midiFile != juce::File())
        outcome.error = renderMidi (options, seed, state, length);

    return outcome;
}
