/*
 * Mixes short sine clicks into the output. schedule queues click offsets for a block, and
 * renderClicks starts a click at each offset and adds a decaying tone. Phase and envelope are kept
 * across blocks, so a click's tail runs on into later blocks.
 */
#include "playback/Metronome.h"

#include "processor/Decibels.h"

void Metronome::schedule (int offset, bool accent) noexcept
{
    // Clicks beyond maxClicksPerBlock in one block are dropped.
    if (numEvents < maxClicksPerBlock)
        clickEvents[(size_t) numEvents++] = { offset, accent };
}

void Metronome::renderClicks (juce::AudioBuffer<float>& buffer, double sampleRate,
                              float clickVolDb) noexcept
{
    constexpr float silentEnvelope = 0.001f;

    // With nothing queued and the last tail died out, the buffer is left untouched.
    if (numEvents == 0 && clickEnvelope <= silentEnvelope)
        return;

    auto* left = buffer.getWritePointer (0);
    auto* right = buffer.getNumChannels() > 1 ? buffer.getWritePointer (1) : nullptr;
    int nextEvent = 0;

    for (int i = 0; i < buffer.getNumSamples(); ++i)
    {
        // Events are taken in the order scheduled, each only when i equals its offset, so offsets
        // must be queued in ascending order within a block.
        if (nextEvent < numEvents && clickEvents[(size_t) nextEvent].offset == i)
        {
            const auto accent = clickEvents[(size_t) nextEvent++].accent;
            clickPhase = 0.0;
            // Accented clicks use the higher tone and a louder level, 0.3 against 0.2, before the
            // click volume gain is applied.
            clickPhaseStep =
                juce::MathConstants<double>::twoPi * (accent ? 2093.0 : 1397.0) / sampleRate;
            clickEnvelope = 1.0f;
            clickLevel = (accent ? 0.3f : 0.2f) * decibelsToGain (clickVolDb);
        }

        if (clickEnvelope > silentEnvelope)
        {
            const auto s = (float) std::sin (clickPhase) * clickLevel * clickEnvelope;
            left[i] += s;

            if (right != nullptr)
                right[i] += s;

            clickPhase += clickPhaseStep;
            // Per-sample decay: from 1.0 the envelope falls below 0.001 after about 2760 samples,
            // about 57 ms at 48 kHz.
            clickEnvelope *= 0.9975f;
        }
    }

    // Queued events apply to this block only.
    numEvents = 0;
}
