/*
 * Fuzzes setStateInformation with 3000 blocks derived from a real saved state. Each block must
 * either be ignored entirely or leave every setting in range with a series that saves and reloads
 * to the same bytes. mutate damages the envelope in five ways, expectConsistent states the ranges,
 * and stateOf compares processors by their saved bytes.
 */
#include "processor/ChordsProcessor.h"
#include "theory/Keys.h"

#include <gtest/gtest.h>

namespace
{
juce::MemoryBlock stateOf (ChordsProcessor& processor)
{
    juce::MemoryBlock block;
    processor.getStateInformation (block);
    return block;
}

/** What any accepted block must leave behind: every setting in range and a playable series. */
void expectConsistent (ChordsProcessor& p)
{
    EXPECT_GE (p.seriesLength, 1);
    EXPECT_LE (p.seriesLength, 8);
    EXPECT_FALSE (p.series.empty());
    EXPECT_TRUE (p.bpm >= 30.0f && p.bpm <= 300.0f);
    EXPECT_TRUE (p.clickVol >= -12.0f && p.clickVol <= 12.0f);
    EXPECT_TRUE (p.synthVol >= -24.0f && p.synthVol <= 6.0f);
    EXPECT_TRUE (p.octaves >= 1 && p.octaves <= 7);
    EXPECT_TRUE (p.keyIndex >= 0 && p.keyIndex < keyNamesForScale (p.keyScale).size());

    for (const auto& chord : p.series)
    {
        EXPECT_TRUE (chord.quality >= 0 && chord.quality <= 5);
        EXPECT_TRUE (chord.seventh >= 0 && chord.seventh <= 3);
    }

    for (const auto& voiced : p.pendingProgression)
        for (int i = 0; i < voiced.count; ++i)
            EXPECT_TRUE (voiced.notes[(size_t) i] >= 0 && voiced.notes[(size_t) i] <= 127);
}

// The envelope is a four-byte magic, a four-byte length, then XML text with a trailing zero byte,
// so the text starts at byte 8.
juce::MemoryBlock mutate (const juce::MemoryBlock& source, juce::Random& random)
{
    juce::MemoryBlock block (source);
    auto* bytes = static_cast<juce::uint8*> (block.getData());

    switch (random.nextInt (5))
    {
        case 0: // truncate anywhere
            block.setSize ((size_t) random.nextInt ((int) block.getSize() + 1));
            break;
        case 1: // flip bytes in the XML text
            for (int i = 0; i < 1 + random.nextInt (8); ++i)
                bytes[8 + random.nextInt ((int) block.getSize() - 8)] =
                    (juce::uint8) random.nextInt (256);
            break;
        // Overwrites only the length field and leaves the magic and the text intact.
        case 2: // lie about the length
            for (int i = 4; i < 8; ++i)
                bytes[i] = (juce::uint8) random.nextInt (256);
            break;
        case 3: // swap digits for other text inside attribute values
        {
            // Rebuilds the envelope around the edited text, writing the length as the size minus
            // the 8 header bytes and the trailing zero, so that only the values are bad.
            auto text = juce::String::fromUTF8 ((const char*) bytes + 8, (int) block.getSize() - 9);
            const char* replacements[] = { "-99999999999", "1e400",    "nan", "",
                                           "&amp;",        "\xc3\x28", "9" };
            // Replaces every attribute value of exactly 1 with one of seven replacement texts.
            text = text.replace ("\"1\"",
                                 juce::String ("\"") + replacements[random.nextInt (7)] + "\"");
            juce::MemoryOutputStream out;
            out.writeInt (0x21324356);
            out.writeInt (0);
            out << text;
            out.writeByte (0);
            block = out.getMemoryBlock();
            const auto length = (juce::uint32) (block.getSize() - 9);
            std::memcpy (static_cast<char*> (block.getData()) + 4, &length, 4);
            break;
        }
        default: // random garbage after a valid header
            for (size_t i = 8; i < block.getSize(); ++i)
                bytes[i] = (juce::uint8) random.nextInt (256);
            break;
    }

    return block;
}
} // namespace

TEST (SavedStateFuzz, AnyBlockAppliesCleanlyOrChangesNothing)
{
    // A fixed seed makes every block reproducible, and a failing block's index is reported below.
    juce::Random random (31337);
    ChordsProcessor source;
    source.setSeriesLength (8);
    source.togglePin (3);
    const auto real = stateOf (source);

    for (int i = 0; i < 3000; ++i)
    {
        ChordsProcessor processor;
        processor.random.setSeed (i);
        const auto before = stateOf (processor);
        // Every tenth block is zero-filled with a random size under 64 bytes instead of being a
        // mutation.
        const auto block = i % 10 == 0 ? juce::MemoryBlock ((size_t) random.nextInt (64), true)
                                       : mutate (real, random);

        processor.setStateInformation (block.getData(), (int) block.getSize());
        const auto after = stateOf (processor);

        // A block that changed nothing is an accepted outcome and needs no further checks.
        if (after == before)
            continue;

        expectConsistent (processor);

        // What was applied saves and loads back to itself (a state without chords keeps the old
        // series at its old length, so its length may still differ).
        if ((int) processor.series.size() == processor.seriesLength)
        {
            ChordsProcessor reloaded;
            reloaded.setStateInformation (after.getData(), (int) after.getSize());
            EXPECT_EQ (stateOf (reloaded), after);
        }

        // Stops at the first failing block so that one bad input does not flood the log.
        if (HasFailure())
            FAIL() << "block " << i;
    }
}
