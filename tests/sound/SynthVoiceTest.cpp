/*
 * Compares SynthVoice's raw oscillator output with DirectRecipe, a slow reference that writes each
 * sound as a sum of sines with its own phases and ADSR modulation envelope. It also checks release
 * timing against hold time, bells fading while held, pluck output repeating for the same note and
 * velocity, pluck damping after release, and a piano voice without recordings.
 */
#include "sound/SynthVoice.h"
#include "sound/SoundSettings.h"
#include "sound/SoundTable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
constexpr double rate = 44100.0;
constexpr double twoPi = juce::MathConstants<double>::twoPi;

/** The recipes written out term by term, one sin per partial, as a reference. */
class DirectRecipe
{
public:
    // harmonics is 0.35 × rate / frequency clamped to 3..9; for example, note 100 (about 2637 Hz)
    // gives 5.85, truncated to 5, and note 33 (55 Hz) gives 9. The 20 Hz floor keeps the division
    // finite.
    DirectRecipe (int soundIndex, int note, int velocityValue)
        : sound (soundIndex)
        , frequency (440.0 * std::pow (2.0, (note - 69) / 12.0))
        , velocity ((float) velocityValue / 127.0f)
        , harmonics (std::clamp ((int) (0.35 * rate / std::max (frequency, 20.0)), 3, 9))
    {
        // The modulation envelope uses the sound's own mod settings and starts at the note's first
        // sample.
        mod.setSampleRate (rate);
        mod.setParameters (soundSettings (sound).mod);
        mod.noteOn();
    }

    double next()
    {
        const auto step = twoPi * frequency / rate;
        auto mainStep = step;
        // Only the pad, electric piano and bells read the envelope, so it advances only for those
        // sounds.
        const auto m = usesMod() ? (double) mod.getNextSample() : 0.0;
        double x = 0.0;

        switch (sound)
        {
            case warmPadSound:
                x = ((std::sin (up) + std::sin (phase)) * 0.44 + std::sin (down) * 0.16
                     + std::sin (phase / 2) * 0.28
                     + std::sin (2 * phase) * (0.22 + 0.14 * velocity * m)
                     + std::sin (3 * phase) * 0.08)
                    / 1.55;
                break;
            case softSawSound:
                x = 0.75 * saw (phase);
                break;
            case pureSineSound:
                x = 0.9 * std::sin (phase);
                break;
            case triangleSound:
                x = std::sin (phase) - std::sin (3 * phase) / 9;
                x += harmonics >= 5 ? std::sin (5 * phase) / 25 : 0.0;
                x -= harmonics >= 7 ? std::sin (7 * phase) / 49 : 0.0;
                x *= 0.85;
                break;
            case electricPianoSound:
                x = (0.12 * std::sin (2 * phase) + 0.8 * std::sin (phase)
                     + (0.15 + 0.55 * velocity * velocity) * m * std::sin (3.58 * phase))
                    * (1 + 0.12 * std::sin (lfo));
                lfo += twoPi * 4.6 / rate;
                break;
            case organSound:
                x = 0.55
                    * (0.3 * std::sin (phase / 2) + 0.55 * std::sin (phase)
                       + 0.28 * std::sin (2 * phase) + 0.18 * std::sin (3 * phase)
                       + 0.14 * std::sin (4 * phase));
                // The organ's 6 Hz vibrato bends only the main phase, by up to 0.35%, while up and
                // down keep the plain step.
                mainStep = step * (1 + 0.0035 * std::sin (lfo));
                lfo += twoPi * 6 / rate;
                break;
            case stringsSound:
                x = 0.42 * (saw (up) + saw (phase) + saw (down));
                break;
            case bellsSound:
                x = 0.8
                    * ((0.24 * std::sin (5.43 * phase) + 0.5 * std::sin (2.74 * phase)) * m
                       + std::sin (phase) + 0.1 * m * m * std::sin (8.9 * phase));
                break;
            default:
                ADD_FAILURE() << "no reference for sound " << sound;
        }

        phase += mainStep;
        // up and down are detuned copies at 1.0055 and 0.9965 times the main step, used by the pad
        // and strings.
        up += step * 1.0055;
        down += step * 0.9965;

        // After 1024 turns each phase is reduced modulo 2π, keeping the sine arguments small. lfo
        // is never wrapped.
        if (phase > twoPi * 1024)
        {
            phase = std::fmod (phase, twoPi);
            up = std::fmod (up, twoPi);
            down = std::fmod (down, twoPi);
        }

        return x;
    }

private:
    bool usesMod() const
    {
        return sound == warmPadSound || sound == electricPianoSound || sound == bellsSound;
    }

    // Band-limited saw as 0.62 times the sum of sin(kp)/k up to the voice's harmonic count.
    double saw (double p) const
    {
        auto sum = 0.0;

        for (int k = 1; k <= harmonics; ++k)
            sum += std::sin (k * p) / k;

        return 0.62 * sum;
    }

    int sound;
    double frequency;
    float velocity;
    int harmonics;
    juce::ADSR mod;
    double phase = 0, up = 0, down = 0, lfo = 0;
};

// Returns the voice's raw recipe output, without the dry and send mixes.
std::vector<float> renderRecipe (SynthVoice& voice, int numSamples)
{
    std::vector<float> out ((size_t) numSamples);
    voice.renderRecipe (out.data(), numSamples);
    return out;
}

/** Renders a voice into scratch mixes; returns the largest absolute dry sample. */
float renderVoice (SynthVoice& voice, int numSamples)
{
    std::vector<float> dry ((size_t) numSamples), send ((size_t) numSamples);
    voice.render (dry.data(), send.data(), numSamples, 1.0f);
    auto peak = 0.0f;

    for (auto sample : dry)
        peak = std::max (peak, std::abs (sample));

    return peak;
}

// Renders one sample at a time and returns how many were rendered before the voice went idle, or
// limit if it never did.
int samplesUntilIdle (SynthVoice& voice, int limit)
{
    float dry = 0.0f, send = 0.0f;

    for (int n = 0; n < limit; ++n)
    {
        if (! voice.isActive())
            return n;

        voice.render (&dry, &send, 1, 1.0f);
    }

    return limit;
}
} // namespace

TEST (SynthVoice, RecipesMatchTheirFormulas)
{
    // Note 100 wraps its phases after about 17000 samples and has five harmonics; note 33 has nine.
    const int sounds[] = { warmPadSound,       softSawSound, pureSineSound, triangleSound,
                           electricPianoSound, organSound,   stringsSound,  bellsSound };

    for (auto sound : sounds)
    {
        for (auto note : { 33, 81, 100 })
        {
            SynthVoice voice;
            voice.prepare (rate);
            voice.start (note, 91, sound, nullptr);
            DirectRecipe reference (sound, note, 91);
            // 30000 samples run past the phase wrap of note 100.
            const auto rendered = renderRecipe (voice, 30000);

            for (size_t i = 0; i < rendered.size(); ++i)
                ASSERT_NEAR (rendered[i], reference.next(), 2e-6)
                    << "sound " << sound << " note " << note << " sample " << i;
        }
    }
}

TEST (SynthVoice, ReleaseLengthDependsOnHoldTime)
{
    struct Case
    {
        int sound;
        double heldSeconds;
        double releaseSeconds;
    };

    const Case cases[] = { { warmPadSound, 0.5, 0.9 },
                           { warmPadSound, 1.0, 1.1 },
                           { warmPadSound, 3.0, 2.6 },
                           { organSound, 0.5, 0.09 },
                           { organSound, 3.0, 0.09 } };

    for (const auto& c : cases)
    {
        SynthVoice voice;
        voice.prepare (rate);
        voice.start (60, 100, c.sound, nullptr);
        renderVoice (voice, (int) std::lround (c.heldSeconds * rate));
        voice.release();
        // After release the voice reports note -1 at once, and its remaining samples must match
        // the expected release length within 1%.
        EXPECT_EQ (voice.getNote(), -1);
        EXPECT_NEAR (samplesUntilIdle (voice, (int) (4 * rate)), c.releaseSeconds * rate,
                     0.01 * c.releaseSeconds * rate)
            << "sound " << c.sound << " held " << c.heldSeconds;
    }
}

TEST (SynthVoice, BellsDieAwayWhileHeld)
{
    SynthVoice voice;
    voice.prepare (rate);
    voice.start (72, 100, bellsSound, nullptr);

    EXPECT_GT (renderVoice (voice, (int) (0.1 * rate)), 0.01f);
    renderVoice (voice, (int) (3.5 * rate));
    // After about 3.6 s the held bell is below 1e-6 yet still active; releasing it then ends it
    // within one sample.
    EXPECT_LT (renderVoice (voice, (int) (0.1 * rate)), 1.0e-6f);
    EXPECT_TRUE (voice.isActive());

    voice.release();
    EXPECT_LE (samplesUntilIdle (voice, (int) rate), 1);
}

TEST (SynthVoice, PluckRepeatsForSameNoteAndVelocity)
{
    SynthVoice first, second;
    first.prepare (rate);
    second.prepare (rate);
    // Playing another note on the second voice first shows that leftover state does not change the
    // pluck.
    second.start (40, 64, warmPadSound, nullptr);
    renderRecipe (second, 1000);

    first.start (52, 90, pluckSound, nullptr);
    second.start (52, 90, pluckSound, nullptr);
    const auto reference = renderRecipe (first, 4000);
    EXPECT_EQ (renderRecipe (second, 4000), reference);

    // A velocity one step higher must give different samples.
    second.start (52, 91, pluckSound, nullptr);
    EXPECT_NE (renderRecipe (second, 4000), reference);
}

TEST (SynthVoice, PluckFadesFasterOnceReleased)
{
    SynthVoice held, released;

    for (auto* voice : { &held, &released })
    {
        voice->prepare (rate);
        voice->start (84, 100, pluckSound, nullptr);
        renderRecipe (*voice, 2000);
    }

    released.release();
    const auto energy = [] (const std::vector<float>& samples)
    {
        auto sum = 0.0;

        for (auto s : samples)
            sum += s * s;

        return sum;
    };

    // About 480 passes of the line at 0.9985 each: half the amplitude, a quarter of the energy.
    renderRecipe (released, 20000);
    renderRecipe (held, 20000);
    // 0.3 leaves margin above the quarter energy expected from the damping.
    EXPECT_LT (energy (renderRecipe (released, 2000)), 0.3 * energy (renderRecipe (held, 2000)));
}

TEST (SynthVoice, PianoWithoutRecordingsIsSilentAndEnds)
{
    SynthVoice voice;
    voice.prepare (rate);
    voice.start (60, 100, pianoSound, nullptr);

    // With no recording list there is no sample, the output is silent, and the voice is inactive
    // after 64 samples.
    EXPECT_EQ (voice.getSample(), nullptr);
    EXPECT_EQ (renderVoice (voice, 64), 0.0f);
    EXPECT_FALSE (voice.isActive());
}
