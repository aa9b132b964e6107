/*
 * Drives SynthEngine block by block with MIDI buffers. It checks voice assignment and stealing,
 * note-off and all-notes-off, and that a gain of zero silences new notes while the echo and reverb
 * tail still rings. It also checks mono and zero-length buffers, that every sound's peak stays at
 * or below 1 after clipping, and that render makes no heap allocation once prepared.
 */
#include "sound/SynthEngine.h"
#include "helpers/AllocationCounter.h"
#include "sound/PianoSamples.h"
#include "sound/SoundTable.h"

#include <gtest/gtest.h>

namespace
{
constexpr double rate = 44100.0;
constexpr int blockSize = 512;

// The note-ons sit one sample apart, so the engine receives them in order.
juce::MidiBuffer noteOns (int firstNote, int count, int velocity = 100)
{
    juce::MidiBuffer midi;

    for (int i = 0; i < count; ++i)
        midi.addEvent (juce::MidiMessage::noteOn (1, firstNote + i, (juce::uint8) velocity), i);

    return midi;
}

// Returns the largest magnitude over every channel of one 512-sample block.
float renderBlock (SynthEngine& engine, const juce::MidiBuffer& midi, int sound, float gain,
                   int channels = 2)
{
    juce::AudioBuffer<float> buffer (channels, blockSize);
    buffer.clear();
    engine.render (buffer, midi, sound, gain);
    return buffer.getMagnitude (0, blockSize);
}
} // namespace

TEST (SynthEngine, StealsVoicesInTurnWhenAllAreBusy)
{
    SynthEngine engine;
    engine.prepare (rate);
    // 32 note-ons starting at note 40 fill the voices in index order.
    renderBlock (engine, noteOns (40, 32), warmPadSound, 1.0f);

    for (int i = 0; i < SynthEngine::numVoices; ++i)
        EXPECT_EQ (engine.getVoice (i).getNote(), 40 + i);

    // With every voice busy, new notes take voices 0, 1 and 2 in turn, and voice 3 keeps its note.
    renderBlock (engine, noteOns (80, 3), warmPadSound, 1.0f);
    EXPECT_EQ (engine.getVoice (0).getNote(), 80);
    EXPECT_EQ (engine.getVoice (1).getNote(), 81);
    EXPECT_EQ (engine.getVoice (2).getNote(), 82);
    EXPECT_EQ (engine.getVoice (3).getNote(), 43);

    // Releasing one note frees its voice once the Organ's short release is over.
    SynthEngine organ;
    organ.prepare (rate);
    renderBlock (organ, noteOns (40, 32), organSound, 1.0f);
    juce::MidiBuffer off;
    // Note 45 sits on voice 5. The ten silent blocks that follow (5120 samples, about 0.116 s)
    // outlast the organ's 0.09 s release, so the next note lands on the freed voice 5 instead of
    // stealing voice 0.
    off.addEvent (juce::MidiMessage::noteOff (1, 45), 0);
    renderBlock (organ, off, organSound, 1.0f);

    for (int i = 0; i < 10; ++i)
        renderBlock (organ, {}, organSound, 1.0f);

    renderBlock (organ, noteOns (90, 1), organSound, 1.0f);
    EXPECT_EQ (organ.getVoice (5).getNote(), 90);
    EXPECT_EQ (organ.getVoice (0).getNote(), 40);
}

TEST (SynthEngine, NoteOffAndAllNotesOffReleaseHeldNotes)
{
    SynthEngine engine;
    engine.prepare (rate);
    renderBlock (engine, noteOns (60, 3), warmPadSound, 1.0f);

    juce::MidiBuffer events;
    // A velocity-0 note-on releases note 61. The note-off for 99, which is not playing, changes
    // nothing.
    events.addEvent (juce::MidiMessage::noteOn (1, 61, (juce::uint8) 0), 0);
    events.addEvent (juce::MidiMessage::noteOff (1, 99), 0);
    renderBlock (engine, events, warmPadSound, 1.0f);
    EXPECT_EQ (engine.getVoice (0).getNote(), 60);
    // A released voice reports note -1 but stays active during its release.
    EXPECT_EQ (engine.getVoice (1).getNote(), -1);
    EXPECT_TRUE (engine.getVoice (1).isActive());

    juce::MidiBuffer allOff;
    allOff.addEvent (juce::MidiMessage::allNotesOff (1), 0);
    renderBlock (engine, allOff, warmPadSound, 1.0f);

    for (int i = 0; i < 3; ++i)
        EXPECT_EQ (engine.getVoice (i).getNote(), -1);
}

TEST (SynthEngine, SilentAtMinus100DecibelsButTailsRingOn)
{
    SynthEngine muted;
    muted.prepare (rate);
    // At gain zero, both the block and the stored peak are exactly silent.
    EXPECT_EQ (renderBlock (muted, noteOns (60, 3), warmPadSound, 0.0f), 0.0f);
    EXPECT_EQ (muted.getPeak(), 0.0f);

    SynthEngine engine;
    engine.prepare (rate);
    renderBlock (engine, noteOns (60, 3), warmPadSound, 1.0f);

    for (int i = 0; i < 20; ++i)
        renderBlock (engine, {}, warmPadSound, 1.0f);

    // The echo and reverb hold what was played before the level went to silence.
    const auto tail = renderBlock (engine, {}, warmPadSound, 0.0f);
    // getPeak must equal the magnitude of the last rendered block.
    EXPECT_GT (tail, 1.0e-3f);
    EXPECT_FLOAT_EQ (engine.getPeak(), tail);
}

TEST (SynthEngine, RendersMonoBuffersAndSkipsEmptyOnes)
{
    SynthEngine engine;
    engine.prepare (rate);
    EXPECT_GT (renderBlock (engine, noteOns (60, 3), pluckSound, 1.0f, 1), 0.01f);
    const auto peak = engine.getPeak();

    // A zero-length buffer leaves the previous peak untouched.
    juce::AudioBuffer<float> empty (2, 0);
    engine.render (empty, noteOns (60, 1), pluckSound, 1.0f);
    EXPECT_EQ (engine.getPeak(), peak);
}

TEST (SynthEngine, EveryPeakStaysBelowOneAfterClipping)
{
    for (const auto& sound : soundTable())
    {
        SynthEngine engine;
        engine.prepare (rate);
        // 32 notes at full velocity and gain 4 drive every sound hard into the clipper.
        renderBlock (engine, noteOns (30, 32, 127), sound.index, 4.0f);

        for (int i = 0; i < 8; ++i)
            renderBlock (engine, {}, sound.index, 4.0f);

        EXPECT_LE (engine.getPeak(), 1.0f) << sound.id;
        EXPECT_TRUE (std::isfinite (engine.getPeak())) << sound.id;
    }
}

TEST (SynthEngine, RenderDoesNotAllocate)
{
    if (! ScopedAllocationCounter::isAvailable())
        GTEST_SKIP() << "allocation counting is off in sanitizer builds";

    // Building the recordings first keeps their one-time load out of the allocation count.
    pianoSamples();
    SynthEngine engine;
    engine.prepare (48000.0);
    juce::AudioBuffer<float> buffer (2, blockSize);
    std::vector<juce::MidiBuffer> blocks;

    for (const auto& sound : soundTable())
    {
        // Each sound gets three blocks: four note-ons, an empty block, and all-notes-off at sample
        // 100. i / 3 maps each block back to its sound's index.
        blocks.push_back (noteOns (36 + sound.index * 5, 4));
        blocks.emplace_back();
        juce::MidiBuffer offs;
        offs.addEvent (juce::MidiMessage::allNotesOff (1), 100);
        blocks.push_back (offs);
    }

    const ScopedAllocationCounter counter;

    for (size_t i = 0; i < blocks.size(); ++i)
    {
        buffer.clear();
        engine.render (buffer, blocks[i], (int) (i / 3), 1.0f);
    }

    EXPECT_EQ (counter.getCount(), 0);
}
