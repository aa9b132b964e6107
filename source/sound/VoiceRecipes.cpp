// The per-sound oscillators of SynthVoice. Each call renders at most one chunk (64 samples): the
// rotors start from the exact phases and are re-set whenever the phases wrap.

#include "sound/HarmonicSeries.h"
#include "sound/Rotor.h"
#include "sound/SynthVoice.h"

namespace
{
// Renders the raw, unenveloped waveform of each of the ten sounds into a chunk buffer, moving the
// voice's phase state on as it goes. Most recipes seed Rotor objects from the exact phases, turn
// them once per sample, and call advancePhases after every sample; when it reports a wrap, the
// rotors are re-seeded from the wrapped phases instead of turned. The Piano recipe reads the
// recording by samplePosition and the Pluck recipe runs the delay line, so neither touches the
// phases. Warm Pad, Electric Piano and Bells each take one modEnv value per sample.
constexpr double twoPi = juce::MathConstants<double>::twoPi;
// Ratios applied to the step when seeding the up and down rotors of Warm Pad and Strings.
constexpr double upRatio = 1.0055;
constexpr double downRatio = 0.9965;
} // namespace

void SynthVoice::renderWarmPad (float* out, int numSamples) noexcept
{
    const auto step = phaseStep();
    Rotor main, up, down, half;
    // Re-seeds every rotor from the stored phases; the half rotor follows phase * 0.5, so it runs
    // an octave below main.
    const auto sync = [&]
    {
        main.set (phase, step);
        up.set (phaseUp, step * upRatio);
        down.set (phaseDown, step * downRatio);
        half.set (phase * 0.5, step * 0.5);
    };
    sync();

    for (int i = 0; i < numSamples; ++i)
    {
        const auto m = (double) modEnv.getNextSample();
        const auto s1 = main.sine;
        // With main holding the sine and cosine of the phase, 2 sin cos is the second harmonic and
        // 2 cos s2 - s1 the third (the Chebyshev recurrence), so no extra rotors are needed for
        // them.
        const auto s2 = 2.0 * s1 * main.cosine;
        const auto s3 = 2.0 * main.cosine * s2 - s1;
        // The second harmonic grows with velocity times the mod envelope: at velocity 1 and m = 1
        // its weight is 0.36, at m = 0 it is 0.22. The fixed divisor 1.55 scales the whole sum.
        out[i] = (float) (((up.sine + s1) * 0.44 + down.sine * 0.16 + half.sine * 0.28
                           + s2 * (0.22 + 0.14 * velocity * m) + s3 * 0.08)
                          / 1.55);

        // advancePhases has already stored the next sample's phases, so after a wrap the rotors
        // are seeded at those exact values and must not also be advanced, or that sample would be
        // stepped twice.
        if (advancePhases (step, step))
        {
            sync();
            continue;
        }

        main.advance();
        up.advance();
        down.advance();
        half.advance();
    }
}

void SynthVoice::renderSoftSaw (float* out, int numSamples) noexcept
{
    const auto step = phaseStep();
    Rotor main;
    main.set (phase, step);

    for (int i = 0; i < numSamples; ++i)
    {
        out[i] = (float) (0.75 * bandLimitedSaw (main.sine, main.cosine, harmonics));

        if (advancePhases (step, step))
            main.set (phase, step);
        else
            main.advance();
    }
}

void SynthVoice::renderPureSine (float* out, int numSamples) noexcept
{
    const auto step = phaseStep();
    Rotor main;
    main.set (phase, step);

    for (int i = 0; i < numSamples; ++i)
    {
        out[i] = (float) (0.9 * main.sine);

        if (advancePhases (step, step))
            main.set (phase, step);
        else
            main.advance();
    }
}

void SynthVoice::renderTriangle (float* out, int numSamples) noexcept
{
    const auto step = phaseStep();
    // Odd harmonics with alternating signs and weights 1/k², the triangle series; the fifth and
    // seventh join only when harmonics allows them, so harmonics = 3 leaves just the first and
    // third.
    const auto fifth = harmonics >= 5 ? 1.0 / 25.0 : 0.0;
    const auto seventh = harmonics >= 7 ? 1.0 / 49.0 : 0.0;
    std::array<double, 10> sines {};
    Rotor main;
    main.set (phase, step);

    for (int i = 0; i < numSamples; ++i)
    {
        harmonicSines (main.sine, main.cosine, 7, sines);
        out[i] =
            (float) (0.85 * (sines[1] - sines[3] / 9.0 + sines[5] * fifth - sines[7] * seventh));

        if (advancePhases (step, step))
            main.set (phase, step);
        else
            main.advance();
    }
}

void SynthVoice::renderPiano (float* out, int numSamples) noexcept
{
    for (int i = 0; i < numSamples; ++i)
    {
        // Stopping two samples short of the end keeps source[index + 1] inside the buffer.
        // Reaching the end, or having no recording, resets ampEnv, which makes isActive false and
        // frees the voice.
        if (sample == nullptr || samplePosition >= sample->buffer.getNumSamples() - 2)
        {
            ampEnv.reset();
            out[i] = 0.0f;
            continue;
        }

        const auto* source = sample->buffer.getReadPointer (0);
        const auto index = (int) samplePosition;
        const auto fraction = (float) (samplePosition - index);
        // Linear interpolation: at position 10.25 the output is source[10] + 0.25 * (source[11] -
        // source[10]), then scaled by 1.35.
        out[i] = (source[index] + (source[index + 1] - source[index]) * fraction) * 1.35f;
        samplePosition += sampleStep;
    }
}

void SynthVoice::renderElectricPiano (float* out, int numSamples) noexcept
{
    const auto step = phaseStep();
    const auto lfoStep = twoPi * 4.6 / sampleRate;
    // barDepth rises with velocity squared: 0.70 at velocity 1, 0.2875 at 0.5.
    const auto barDepth = 0.15 + 0.55 * velocity * velocity;
    Rotor main, bar, lfo;
    const auto sync = [&]
    {
        main.set (phase, step);
        // The bar partial runs at 3.58 times the main phase and is further scaled by the mod
        // envelope in the loop.
        bar.set (phase * 3.58, step * 3.58);
        lfo.set (lfoPhase, lfoStep);
    };
    sync();

    for (int i = 0; i < numSamples; ++i)
    {
        const auto m = (double) modEnv.getNextSample();
        const auto s1 = main.sine;
        const auto s2 = 2.0 * s1 * main.cosine;
        // The LFO sways the whole output by up to 12 percent either way.
        out[i] =
            (float) ((0.12 * s2 + 0.8 * s1 + barDepth * m * bar.sine) * (1.0 + 0.12 * lfo.sine));
        // lfoPhase is kept alongside the rotor so a re-seed after a wrap resumes the LFO where it
        // was.
        lfoPhase += lfoStep;

        if (advancePhases (step, step))
        {
            sync();
            continue;
        }

        main.advance();
        bar.advance();
        lfo.advance();
    }
}

void SynthVoice::renderOrgan (float* out, int numSamples) noexcept
{
    // The vibrato changes the step every sample by a tiny angle e, so the half-angle rotor turns
    // by step / 2 + e, from sin and cos of e by their series (exact in double for |e| < 1e-3).
    const auto step = phaseStep();
    const auto lfoStep = twoPi * 6.0 / sampleRate;
    std::array<double, 10> sines {};
    Rotor half, lfo;
    const auto sync = [&]
    {
        // Only the half-angle rotor feeds harmonicSines, so sines[2] is at the main phase and
        // sines[1] an octave below it.
        half.set (phase * 0.5, step * 0.5);
        lfo.set (lfoPhase, lfoStep);
    };
    sync();

    for (int i = 0; i < numSamples; ++i)
    {
        harmonicSines (half.sine, half.cosine, 8, sines);
        out[i] = (float) (0.55
                          * (0.3 * sines[1] + 0.55 * sines[2] + 0.28 * sines[4] + 0.18 * sines[6]
                             + 0.14 * sines[8]));
        // Vibrato depth swings by up to 0.35 percent of the step; it is read before the LFO moves
        // on.
        const auto depth = 0.0035 * lfo.sine;
        lfoPhase += lfoStep;

        // Only the main phase gets the vibrato; the detuned phases move by the plain step.
        if (advancePhases (step * (1.0 + depth), step))
        {
            sync();
            continue;
        }

        // e is half the extra angle, since the rotor turns at half speed. At 440 Hz and 44.1 kHz
        // the step is about 0.0627, so the largest e is near 1.1e-4, inside the series bound.
        const auto e = 0.5 * step * depth;
        const auto e2 = e * e;
        const auto sinE = e * (1.0 - e2 / 6.0 * (1.0 - e2 / 20.0));
        const auto cosE = 1.0 - e2 / 2.0 * (1.0 - e2 / 12.0 * (1.0 - e2 / 30.0));
        // Angle addition: the turn is the rotor's fixed step plus e, and it is then applied to the
        // current sine and cosine.
        const auto turnSine = half.stepSine * cosE + half.stepCosine * sinE;
        const auto turnCosine = half.stepCosine * cosE - half.stepSine * sinE;
        const auto nextCosine = half.cosine * turnCosine - half.sine * turnSine;
        half.sine = half.sine * turnCosine + half.cosine * turnSine;
        half.cosine = nextCosine;
        lfo.advance();
    }
}

void SynthVoice::renderStrings (float* out, int numSamples) noexcept
{
    const auto step = phaseStep();
    Rotor main, up, down;
    const auto sync = [&]
    {
        main.set (phase, step);
        up.set (phaseUp, step * upRatio);
        down.set (phaseDown, step * downRatio);
    };
    sync();

    for (int i = 0; i < numSamples; ++i)
    {
        // All three rotors go into one call, so the detuned copies share the same harmonics count.
        out[i] = (float) (0.42 * bandLimitedSawSum (main, up, down, harmonics));

        if (advancePhases (step, step))
        {
            sync();
            continue;
        }

        main.advance();
        up.advance();
        down.advance();
    }
}

void SynthVoice::renderPluck (float* out, int numSamples) noexcept
{
    // Guards the modulo below against a zero or negative length.
    const auto length = std::max (1, pluckLength);
    // After release (note is -1) the loop gain drops by a further 0.15 percent per pass, so the
    // string dies faster than while held.
    const auto gain = note < 0 ? pluckFeedback * 0.9985f : pluckFeedback;

    for (int i = 0; i < numSamples; ++i)
    {
        const auto value = pluckBuffer[(size_t) pluckIndex];
        const auto next = (pluckIndex + 1) % length;
        // Karplus-Strong: each value read is replaced by the average of itself and its neighbour
        // times the gain, so the line loses high frequencies on every trip round its length.
        pluckBuffer[(size_t) pluckIndex] = 0.5f * gain * (value + pluckBuffer[(size_t) next]);
        pluckIndex = next;
        // The output is the value as read, before it was overwritten.
        out[i] = 0.95f * value;
    }
}

void SynthVoice::renderBells (float* out, int numSamples) noexcept
{
    const auto step = phaseStep();
    Rotor main, partialA, partialB, partialC;
    const auto sync = [&]
    {
        main.set (phase, step);
        // Partials at non-integer ratios of the main phase: 5.43, 2.74 and 8.9.
        partialA.set (phase * 5.43, step * 5.43);
        partialB.set (phase * 2.74, step * 2.74);
        partialC.set (phase * 8.9, step * 8.9);
    };
    sync();

    for (int i = 0; i < numSamples; ++i)
    {
        const auto m = (double) modEnv.getNextSample();
        // A and B follow the mod envelope and C its square, so C fades first: at m = 0.5, A and B
        // are at half weight and C at a quarter.
        out[i] = (float) (0.8
                          * ((0.24 * partialA.sine + 0.5 * partialB.sine) * m + main.sine
                             + 0.1 * m * m * partialC.sine));

        if (advancePhases (step, step))
        {
            sync();
            continue;
        }

        main.advance();
        partialA.advance();
        partialB.advance();
        partialC.advance();
    }
}
