/*
 * Decodes the embedded Ogg Vorbis piano recordings, shares them as one static list, and picks and
 * pitches a recording for a note. decodePianoSamples spreads the resources over up to four
 * threads, each writing only its own slots, then keeps the successes sorted by note. pianoSamples
 * builds the list once and publishes its address in readySamples, which pianoSamplesIfReady reads
 * without waiting. choosePianoSample and pianoSampleStep then turn a note and layer into a
 * recording and a playback rate.
 */
#include "sound/PianoSamples.h"

#include "PianoData.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <thread>

namespace
{
// Null until pianoSamples has built the list; the release store and acquire load make the decoded
// buffers visible to any thread that sees the pointer.
std::atomic<const std::vector<PianoSample>*> readySamples { nullptr };

/** MIDI note from the digits of a resource name: "p021_hard_ogg" gives 21. */
int noteFromResourceName (const juce::String& name)
{
    return name.retainCharacters ("0123456789").getIntValue();
}

/** Decodes resource `index` of the set; false when it is missing, empty or undecodable. */
bool decodeResource (juce::AudioFormat& format, int index, PianoSample& sample)
{
    const juce::String name (PianoData::namedResourceList[index]);
    int size = 0;
    const auto* data = PianoData::getNamedResource (name.toRawUTF8(), size);
    const auto note = noteFromResourceName (name);

    if (data == nullptr || size <= 0 || note < 1 || note > 127)
        return false;

    std::unique_ptr<juce::AudioFormatReader> reader (
        format.createReaderFor (new juce::MemoryInputStream (data, (size_t) size, false), true));

    if (reader == nullptr)
        return false;

    sample.note = note;
    // Any name without "soft" counts as the hard layer.
    sample.hard = ! name.contains ("soft");
    sample.sampleRate = reader->sampleRate;
    sample.buffer.setSize (1, (int) reader->lengthInSamples);
    // Only the reader's left channel is read into the one-channel buffer.
    reader->read (&sample.buffer, 0, (int) reader->lengthInSamples, 0, true, false);
    return true;
}
} // namespace

std::vector<PianoSample> decodePianoSamples()
{
    // Every core decodes its share (interleaved, as the long low notes come first): the user
    // waits for this when choosing the Piano, so the wall time is what counts.
    const auto numResources = PianoData::namedResourceListSize;
    // hardware_concurrency may report 0; the limit raises that to 1.
    const auto numWorkers = (int) juce::jlimit (1u, 4u, std::thread::hardware_concurrency());
    std::vector<PianoSample> decoded ((size_t) numResources);
    // char rather than bool: a vector of bool packs flags into shared bytes, and threads writing
    // neighbouring flags would touch the same memory.
    std::vector<char> decodedOk ((size_t) numResources, 0);

    const auto decodeShare = [&] (int worker)
    {
        juce::OggVorbisAudioFormat format;

        // With 4 workers, worker 1 takes resources 1, 5, 9 and so on; each slot is written by one
        // thread only.
        for (int i = worker; i < numResources; i += numWorkers)
            decodedOk[(size_t) i] = decodeResource (format, i, decoded[(size_t) i]) ? 1 : 0;
    };

    std::vector<std::thread> helpers;

    for (int worker = 1; worker < numWorkers; ++worker)
        helpers.emplace_back (decodeShare, worker);

    // The calling thread does worker 0's share while the helpers run.
    decodeShare (0);

    for (auto& helper : helpers)
        helper.join();

    std::vector<PianoSample> samples;
    samples.reserve ((size_t) numResources);

    for (int i = 0; i < numResources; ++i)
        if (decodedOk[(size_t) i] != 0)
            samples.push_back (std::move (decoded[(size_t) i]));

    // Stable, so recordings of the same note keep their resource order.
    std::stable_sort (samples.begin(), samples.end(),
                      [] (const auto& a, const auto& b) { return a.note < b.note; });
    return samples;
}

const std::vector<PianoSample>& pianoSamples()
{
    // A function-local static is built once; concurrent first callers wait for it.
    static const std::vector<PianoSample> samples = decodePianoSamples();
    readySamples.store (&samples, std::memory_order_release);
    return samples;
}

const std::vector<PianoSample>* pianoSamplesIfReady() noexcept
{
    return readySamples.load (std::memory_order_acquire);
}

const PianoSample* choosePianoSample (const std::vector<PianoSample>& samples, int note,
                                      bool hard) noexcept
{
    const PianoSample* wanted = nullptr;
    const PianoSample* other = nullptr;

    for (const auto& sample : samples)
    {
        auto& best = sample.hard == hard ? wanted : other;

        // Strictly nearer only, so among equally near recordings the first, lower one wins: note
        // 62 with recordings at 60 and 64 picks 60.
        if (best == nullptr || std::abs (note - sample.note) < std::abs (note - best->note))
            best = &sample;
    }

    return wanted != nullptr ? wanted : other;
}

const PianoSample* findPianoSample (int note, bool hard)
{
    return choosePianoSample (pianoSamples(), note, hard);
}

double pianoSampleStep (const PianoSample& sample, int note, double outputSampleRate) noexcept
{
    // Recording at note 60 and 44100 Hz, played at note 72 into 48000 Hz: 2 x 44100 / 48000 =
    // 1.8375.
    return std::pow (2.0, (note - sample.note) / 12.0) * sample.sampleRate / outputSampleRate;
}
