/*
 * Checks the lazily built set of piano recordings and how SynthVoice plays it. pianoSamples must
 * build the list once even when four threads race for it, and pianoSamplesIfReady must return that
 * same list afterwards. The list must hold 66 mono 44.1 kHz recordings sorted by note. A voice
 * must pick the nearest recording of its velocity layer and a playback step that covers both the
 * pitch gap and the output rate ratio.
 */
#include "sound/PianoSamples.h"
#include "PianoData.h"
#include "sound/SoundTable.h"
#include "sound/SynthVoice.h"

#include <gtest/gtest.h>

#include <cmath>
#include <thread>

TEST (PianoSamples, BuiltOnceUnderConcurrentCallers)
{
    // Each thread spins on go until all have been created, so their first calls to pianoSamples
    // overlap.
    std::atomic<bool> go { false };
    std::vector<const std::vector<PianoSample>*> seen (4, nullptr);
    std::vector<std::thread> callers;

    for (size_t i = 0; i < seen.size(); ++i)
        callers.emplace_back (
            [&, i]
            {
                while (! go)
                    std::this_thread::yield();

                // Pointer identity shows that every caller got the same list object.
                seen[i] = &pianoSamples();
            });

    go = true;

    for (auto& caller : callers)
        caller.join();

    for (auto* list : seen)
        EXPECT_EQ (list, seen.front());

    EXPECT_EQ (pianoSamplesIfReady(), seen.front());
}

TEST (PianoSamples, HoldsTheWholeSetSortedByNote)
{
    const auto& samples = pianoSamples();
    ASSERT_EQ (samples.size(), 66u);

    int hard = 0;

    for (size_t i = 0; i < samples.size(); ++i)
    {
        const auto& sample = samples[i];
        hard += sample.hard ? 1 : 0;
        EXPECT_EQ (sample.sampleRate, 44100.0);
        EXPECT_EQ (sample.buffer.getNumChannels(), 1);
        // Each recording must be longer than a quarter second and no longer than 352800 samples,
        // which is 8 s at 44100.
        EXPECT_GT (sample.buffer.getNumSamples(), 44100 / 4);
        EXPECT_LE (sample.buffer.getNumSamples(), 352800);
        EXPECT_GT (sample.buffer.getMagnitude (0, 0, sample.buffer.getNumSamples()), 0.01f);

        if (i > 0)
        {
            EXPECT_LE (samples[i - 1].note, sample.note);
        }
    }

    // 36 of the 66 recordings belong to the hard layer, leaving 30 soft ones.
    EXPECT_EQ (hard, 36);
    EXPECT_EQ (samples.front().note, 21);
    EXPECT_EQ (samples.back().note, 108);
}

TEST (PianoSamples, ResourceLookupNeedsTheExactName)
{
    int size = -1;
    EXPECT_NE (PianoData::getNamedResource ("p060_soft_ogg", size), nullptr);
    EXPECT_GT (size, 0);

    // Names differing by layer, letter case or extension all miss, and a miss sets size to 0.
    for (const auto* name : { "", "p060_hard_ogg", "P060_soft_ogg", "p060_soft.ogg" })
    {
        size = -1;
        EXPECT_EQ (PianoData::getNamedResource (name, size), nullptr) << name;
        EXPECT_EQ (size, 0) << name;
    }
}

TEST (PianoSamples, ChoosesNearestRecordingOfTheLayer)
{
    struct Case
    {
        int note;
        int velocity;
        double outputRate;
        int sampleNote;
        bool hard;
        double step;
    };

    // The expected step is semitone to the power of (note minus sampleNote), times 44100 over the
    // output rate. For example, note 45 played from recording 47 gives 2^(-2/12), and note 10
    // played from the lowest recording, 21, gives 2^(-11/12).
    const auto semitone = std::pow (2.0, 1.0 / 12.0);
    const Case cases[] = {
        { 22, 91, 44100.0, 21, true, semitone }, // tie goes to the lower note
        { 45, 91, 44100.0, 47, true,
          1.0 / (semitone * semitone) }, // no hard 45: 47 is nearer than 42
        { 60, 60, 44100.0, 60, false, 1.0 },
        { 60, 100, 44100.0, 59, true, semitone },
        { 60, 60, 48000.0, 60, false, 44100.0 / 48000.0 },
        { 61, 79, 44100.0, 60, false, semitone },
        { 10, 100, 44100.0, 21, true, std::pow (2.0, -11.0 / 12.0) },
    };

    const auto& samples = pianoSamples();

    for (const auto& c : cases)
    {
        SynthVoice voice;
        voice.prepare (c.outputRate);
        voice.start (c.note, c.velocity, pianoSound, &samples);
        const auto* chosen = voice.getSample();
        ASSERT_NE (chosen, nullptr);
        EXPECT_EQ (chosen, findPianoSample (c.note, isHardVelocity (c.velocity)));
        EXPECT_EQ (chosen->note, c.sampleNote) << c.note << "@" << c.velocity;
        EXPECT_EQ (chosen->hard, c.hard) << c.note << "@" << c.velocity;
        EXPECT_NEAR (voice.getSampleStep(), c.step, 1e-12) << c.note << "@" << c.velocity;
    }

    // An empty recording list yields no choice.
    EXPECT_EQ (choosePianoSample ({}, 60, true), nullptr);
}

TEST (PianoSamples, LowNoteEndsWithItsRecordingWhileHeld)
{
    constexpr double rate = 44100.0;
    SynthVoice voice;
    voice.prepare (rate);
    voice.start (21, 100, pianoSound, &pianoSamples());
    std::vector<float> dry (4410), send (4410);

    auto rendered = 0;

    // The 9 s cap only guards the loop. The voice must go idle when its 8 s recording runs out,
    // after exactly 80 blocks of 4410 samples, even though the note is never released.
    while (voice.isActive() && rendered < 9 * 44100)
    {
        voice.render (dry.data(), send.data(), (int) dry.size(), 1.0f);
        rendered += (int) dry.size();
    }

    EXPECT_EQ (voice.getNote(), 21);
    EXPECT_FALSE (voice.isActive());
    EXPECT_EQ (rendered, 8 * 44100);
}
