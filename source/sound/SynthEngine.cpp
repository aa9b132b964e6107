/*
 * Renders the built-in instrument: each block is split at its MIDI event positions, the active
 * voices are rendered into dry and send mixes up to each event, the event is applied, and both
 * mixes go through the output stage. Voices come from a fixed pool of 32, the first silent one,
 * else the next in turn by stealIndex. prepare must run before render, and render does nothing
 * while the sample rate is not positive.
 */
#include "sound/SynthEngine.h"

#include <algorithm>

namespace
{
constexpr size_t preparedBlockSize = 8192;
} // namespace

SynthEngine::SynthEngine() = default;
SynthEngine::~SynthEngine() = default;

void SynthEngine::prepare (double newSampleRate)
{
    sampleRate = newSampleRate;

    for (auto& voice : voices)
        voice.prepare (sampleRate);

    stealIndex = 0;
    // Sized ahead so blocks up to this length need no allocation while rendering.
    dryBuffer.assign (preparedBlockSize, 0.0f);
    sendBuffer.assign (preparedBlockSize, 0.0f);
    output.prepare (sampleRate);
    peak = 0.0f;
}

void SynthEngine::render (juce::AudioBuffer<float>& buffer, const juce::MidiBuffer& midi,
                          int soundIndex, float gain)
{
    const auto numSamples = buffer.getNumSamples();

    if (sampleRate <= 0.0 || numSamples <= 0 || buffer.getNumChannels() <= 0)
        return;

    if (dryBuffer.size() < (size_t) numSamples)
    {
        dryBuffer.resize ((size_t) numSamples);
        sendBuffer.resize ((size_t) numSamples);
    }

    // Voices add into these, so the block's span is cleared first.
    std::fill_n (dryBuffer.begin(), numSamples, 0.0f);
    std::fill_n (sendBuffer.begin(), numSamples, 0.0f);

    auto position = 0;

    for (const auto metadata : midi)
    {
        const auto eventPosition = juce::jlimit (0, numSamples, metadata.samplePosition);
        renderVoices (position, eventPosition, gain);
        // Keeping the furthest position means an event out of order is not rendered twice: events
        // at 100 then 40 render nothing for the second, which takes effect at 100.
        position = std::max (position, eventPosition);
        handleEvent (metadata.data, metadata.numBytes, soundIndex);
    }

    renderVoices (position, numSamples, gain);
    peak = output.process (buffer, dryBuffer.data(), sendBuffer.data(), numSamples);
}

void SynthEngine::renderVoices (int start, int end, float gain) noexcept
{
    if (end <= start)
        return;

    for (auto& voice : voices)
        if (voice.isActive())
            voice.render (dryBuffer.data() + start, sendBuffer.data() + start, end - start, gain);
}

void SynthEngine::handleEvent (const juce::uint8* data, int numBytes, int soundIndex) noexcept
{
    if (numBytes < 3)
        return;

    // The channel bits are dropped, so every channel plays.
    const auto type = data[0] & 0xf0;
    const auto note = data[1] & 0x7f;
    const auto value = data[2] & 0x7f;

    // A note-on with velocity 0 acts as a note-off, as in MIDI.
    if (type == 0x90 && value > 0)
        noteOn (note, value, soundIndex);
    else if (type == 0x80 || type == 0x90)
        noteOff (note);
    else if (type == 0xb0 && note == 123)
        allNotesOff();
}

void SynthEngine::noteOn (int note, int velocity, int soundIndex) noexcept
{
    auto* voice =
        std::find_if (voices.begin(), voices.end(), [] (const auto& v) { return ! v.isActive(); });

    if (voice == voices.end())
    {
        // Stealing cycles through the pool in order, whatever each voice is doing.
        voice = voices.begin() + stealIndex;
        stealIndex = (stealIndex + 1) % numVoices;
    }

    // Never waits for decoding; a null list is passed while the piano is not yet built.
    voice->start (note, velocity, soundIndex, pianoSamplesIfReady());
}

void SynthEngine::noteOff (int note) noexcept
{
    for (auto& voice : voices)
        if (voice.getNote() >= 0 && voice.getNote() == note)
            voice.release();
}

void SynthEngine::allNotesOff() noexcept
{
    for (auto& voice : voices)
        if (voice.getNote() >= 0)
            voice.release();
}
