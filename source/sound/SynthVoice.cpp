/*
 * One voice of the instrument. start sets pitch, velocity gain, envelopes and per-sound state;
 * render multiplies the sound's recipe by the amp envelope and level and adds it to the dry and
 * send mixes in chunks of 64; release sets the release from how long the note was held and clears
 * the note. note is -1 after prepare or release, which the engine checks before releasing; prepare
 * must run before start so pluckBuffer has room.
 */
#include "sound/SynthVoice.h"

#include "sound/HarmonicSeries.h"
#include "sound/PluckExcitation.h"
#include "sound/SoundSettings.h"
#include "sound/SoundTable.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
// Bounds the stack arrays in render and keeps the rotors of each recipe within a few dozen steps
// of an exact angle.
constexpr int chunkSize = 64;
constexpr float voiceLevel = 0.16f;

void setEnvelope (juce::ADSR& envelope, float attack, float decay, float sustain, float release)
{
    envelope.setParameters ({ attack, decay, sustain, release });
}
} // namespace

SynthVoice::SynthVoice()
{
    // Gives both envelopes working settings before prepare.
    for (auto* envelope : { &ampEnv, &modEnv })
    {
        envelope->setSampleRate (44100.0);
        setEnvelope (*envelope, 0.1f, 0.1f, 1.0f, 0.1f);
    }
}

void SynthVoice::prepare (double newSampleRate)
{
    sampleRate = newSampleRate;
    ampEnv.setSampleRate (sampleRate);
    modEnv.setSampleRate (sampleRate);
    setEnvelope (ampEnv, 0.012f, 0.25f, 0.8f, 2.2f);
    setEnvelope (modEnv, 0.002f, 0.5f, 0.25f, 1.0f);
    ampEnv.reset();
    modEnv.reset();
    phase = phaseUp = phaseDown = lfoPhase = 0.0;
    note = -1;
    sample = nullptr;
    // At least 1024 samples or an eighth of a second; start keeps a pluck period one sample
    // shorter than this.
    pluckBuffer.assign ((size_t) std::max (1024, (int) (sampleRate * 0.125)), 0.0f);
}

void SynthVoice::start (int newNote, int newVelocity, int newSound,
                        const std::vector<PianoSample>* piano) noexcept
{
    // An out-of-range sound plays the Warm Pad.
    sound = newSound >= 0 && newSound < numSounds ? newSound : warmPadSound;
    // Equal temperament with note 69 at 440 Hz: note 60 gives about 261.63 Hz.
    frequency = 440.0 * std::pow (2.0, (newNote - 69) / 12.0);
    velocity = (float) newVelocity / 127.0f;
    velocityGain = ::velocityGain (sound, velocity);
    note = newNote;
    heldSamples = 0;
    phase = phaseUp = phaseDown = lfoPhase = 0.0;
    sample = nullptr;
    // At 48000 Hz, 261.63 Hz gives 0.35 x 48000 / 261.63 = 64, clamped to 9.
    harmonics = harmonicCount (frequency, sampleRate);

    const auto& settings = soundSettings (sound);
    auto amp = settings.amp;
    // The table rows hold 0 for release, so the envelope's current release is kept; release() sets
    // the real one at note-off.
    amp.release = ampEnv.getParameters().release;
    ampEnv.setParameters (amp);
    modEnv.setParameters (settings.mod);
    ampEnv.noteOn();
    modEnv.noteOn();

    if (sound == pluckSound)
    {
        // The period in samples: 440 Hz at 48000 Hz gives a 109-sample loop.
        pluckLength = std::clamp ((int) (sampleRate / frequency), 2, (int) pluckBuffer.size() - 1);
        pluckIndex = 0;
        fillPluckExcitation (pluckBuffer.data(), pluckLength, newNote, velocity);
        pluckFeedback = ::pluckFeedback (frequency);
    }
    else if (sound == pianoSoundIndex && piano != nullptr)
    {
        // Hard layer from velocity 80 up; sample stays null when the list has no recording.
        sample = choosePianoSample (*piano, newNote, isHardVelocity (newVelocity));
        samplePosition = 0.0;

        if (sample != nullptr)
            sampleStep = pianoSampleStep (*sample, newNote, sampleRate);
    }
}

void SynthVoice::release() noexcept
{
    auto amp = ampEnv.getParameters();
    amp.release = releaseSeconds (soundSettings (sound), heldSamples, sampleRate);
    ampEnv.setParameters (amp);
    ampEnv.noteOff();
    modEnv.noteOff();
    // With note -1, noteOff skips this voice and render stops counting heldSamples.
    note = -1;
}

void SynthVoice::render (float* dry, float* send, int numSamples, float gain) noexcept
{
    // Gain x 0.16 x the velocity loudness, applied to every sample of the block.
    const auto level = gain * voiceLevel * velocityGain;
    const auto sendLevel = soundSettings (sound).sendLevel;
    float envelope[chunkSize];
    float recipe[chunkSize];

    for (int done = 0; done < numSamples; done += chunkSize)
    {
        const auto count = std::min (chunkSize, numSamples - done);

        // The envelope is drawn sample by sample before the recipe fills its chunk.
        for (int i = 0; i < count; ++i)
            envelope[i] = ampEnv.getNextSample();

        renderRecipe (recipe, count);

        for (int i = 0; i < count; ++i)
        {
            const auto y = recipe[i] * level * envelope[i];
            dry[done + i] += y;
            send[done + i] += y * sendLevel;
        }
    }

    // Saturates rather than wrapping for a chord held (or frozen) for more than half a day.
    if (note >= 0)
        heldSamples = (int) std::min ((juce::int64) heldSamples + numSamples,
                                      (juce::int64) std::numeric_limits<int>::max());
}

void SynthVoice::renderRecipe (float* out, int numSamples) noexcept
{
    // Chunks keep the rotors of the recipes close to the exact angles.
    for (int done = 0; done < numSamples; done += chunkSize)
    {
        const auto count = std::min (chunkSize, numSamples - done);
        auto* chunk = out + done;

        switch (sound)
        {
            case softSawSound:
                renderSoftSaw (chunk, count);
                break;
            case pureSineSound:
                renderPureSine (chunk, count);
                break;
            case triangleSound:
                renderTriangle (chunk, count);
                break;
            case pianoSound:
                renderPiano (chunk, count);
                break;
            case electricPianoSound:
                renderElectricPiano (chunk, count);
                break;
            case organSound:
                renderOrgan (chunk, count);
                break;
            case stringsSound:
                renderStrings (chunk, count);
                break;
            case pluckSound:
                renderPluck (chunk, count);
                break;
            case bellsSound:
                renderBells (chunk, count);
                break;
            default:
                // Also plays warmPadSound itself.
                renderWarmPad (chunk, count);
                break;
        }
    }
}

double SynthVoice::phaseStep() const noexcept
{
    // Radians per sample: 440 Hz at 48000 Hz gives about 0.0576.
    return juce::MathConstants<double>::twoPi * frequency / sampleRate;
}

bool SynthVoice::advancePhases (double mainStep, double step) noexcept
{
    // phaseUp runs 0.55% fast and phaseDown 0.35% slow; all three wrap together once the main
    // phase passes 1024 cycles, keeping the doubles small, and the result tells whether they were
    // wrapped.
    static constexpr double wrapLimit = juce::MathConstants<double>::twoPi * 1024.0;
    phase += mainStep;
    phaseUp += step * 1.0055;
    phaseDown += step * 0.9965;

    if (phase <= wrapLimit)
        return false;

    phase = std::fmod (phase, juce::MathConstants<double>::twoPi);
    phaseUp = std::fmod (phaseUp, juce::MathConstants<double>::twoPi);
    phaseDown = std::fmod (phaseDown, juce::MathConstants<double>::twoPi);
    return true;
}
