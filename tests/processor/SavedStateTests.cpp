/*
 * Pins down the saved-state format and loading rules: the binary envelope and exact XML attribute
 * order, a full round trip, per-attribute defaults and clamps, fitting a saved series to the saved
 * length, hosted output, and rejection of malformed blocks. envelope wraps hand-written XML with
 * copyXmlToBinary so tests can feed attributes directly, and stateOf compares processors by their
 * saved bytes.
 */
#include "processor/ChordsProcessor.h"

#include <gtest/gtest.h>

namespace
{
juce::MemoryBlock stateOf (ChordsProcessor& processor)
{
    juce::MemoryBlock block;
    processor.getStateInformation (block);
    return block;
}

juce::MemoryBlock envelope (const juce::String& xml)
{
    juce::MemoryBlock block;
    juce::AudioProcessor::copyXmlToBinary (*juce::parseXML (xml), block);
    return block;
}

void load (ChordsProcessor& processor, const juce::MemoryBlock& block)
{
    processor.setStateInformation (block.getData(), (int) block.getSize());
}

void load (ChordsProcessor& processor, const juce::String& xml)
{
    load (processor, envelope (xml));
}
} // namespace

TEST (SavedState, EnvelopeAndAttributeOrder)
{
    ChordsProcessor processor;
    processor.series = { { "F#", minor, seventh, true } };
    processor.seriesLength = 1;
    processor.pinned[0] = true;

    const auto block = stateOf (processor);
    const auto* bytes = static_cast<const char*> (block.getData());

    ASSERT_GT (block.getSize(), 9u);
    // Four magic bytes come first, then a little-endian length that counts the XML text without
    // the 8-byte header or the final zero.
    EXPECT_EQ (juce::String (bytes, 4), "VC2!");
    EXPECT_EQ ((size_t) juce::ByteOrder::littleEndianInt (bytes + 4), block.getSize() - 9);
    EXPECT_EQ (bytes[block.getSize() - 1], 0);

    // Skips the 8-byte header and drops the trailing zero to get the XML text.
    const juce::String xml (juce::CharPointer_UTF8 (bytes + 8), block.getSize() - 9);
    EXPECT_TRUE (xml.startsWith ("<?xml"));
    EXPECT_FALSE (xml.containsChar ('\n'));
    // The exact text is checked, so any added or reordered attribute changes the saved bytes and
    // this expectation.
    EXPECT_TRUE (xml.contains (
        "<ChordsState seriesLength=\"1\" useSevenths=\"0\" simplify=\"1\" sus=\"0\" ninths=\"0\" "
        "keyLock=\"0\" keyScale=\"0\" keyIndex=\"0\" bpm=\"90.0\" barsPerChord=\"1\" octaves=\"2\" "
        "smoothVoicing=\"0\" openVoicing=\"0\" bassNote=\"0\" earMode=\"0\" metronome=\"0\" "
        "clickVol=\"0.0\" autoRoll=\"0\" autoRollLoops=\"2\" output=\"synth\" synthVol=\"0.0\" "
        "noteVelocity=\"91\">"))
        << xml;
    // Each chord carries its pin as an attribute, with quality and seventh stored as numbers.
    EXPECT_TRUE (xml.contains ("<Series><Chord root=\"F#\" quality=\"1\" seventh=\"1\" ninth=\"1\" "
                               "pinned=\"1\"/></Series>"))
        << xml;
}

TEST (SavedState, RoundTripRestoresEverySettingSeriesAndPin)
{
    ChordsProcessor source;
    source.setSeriesLength (6);
    source.useSevenths = true;
    source.simplify = false;
    source.sus = true;
    source.ninths = true;
    source.keyLock = true;
    source.keyScale = 1;
    source.keyIndex = 9;
    source.bpm = 123.456f;
    source.barsPerChord = 4;
    source.octaves = 5;
    source.smoothVoicing = true;
    source.openVoicing = true;
    source.bassNote = true;
    source.earMode = true;
    source.metronome = true;
    source.clickVol = -7.3f;
    source.autoRoll = true;
    source.autoRollLoops = 8;
    source.setOutput ("synth:bells");
    source.synthVol = 1.1f;
    source.noteVelocity = 17;
    source.togglePin (0);
    source.togglePin (4);

    ChordsProcessor target;
    load (target, stateOf (source));

    // Byte equality of the two saved states covers every setting at once; the float checks add
    // that values survive text exactly.
    EXPECT_EQ (stateOf (target), stateOf (source));
    EXPECT_EQ (target.series, source.series);
    EXPECT_EQ (target.pinned, source.pinned);
    EXPECT_EQ (target.bpm.load(), 123.456f);
    EXPECT_EQ (target.clickVol.load(), -7.3f);
    EXPECT_EQ (target.synthVol.load(), 1.1f);
    // Loading output synth:bells selects sound index 9.
    EXPECT_EQ (target.soundIndex.load(), 9);
    // History is not part of the saved state.
    EXPECT_TRUE (target.history.empty());
}

TEST (SavedState, DefaultsAndClamps)
{
    // An empty element loads the defaults. The octave attribute is used when octaves is absent and
    // gives 4 when out of range, while octaves is clamped to 1..7 and wins when both are given.
    // For bpm, nan gives the default 90 and -inf the minimum 30. Text where a number belongs, as
    // with seriesLength many, ends at the minimum 1.
    const struct
    {
        const char* attributes;
        std::function<bool (const ChordsProcessor&)> check;
    } cases[] = {
        { "",
          [] (auto& p)
          {
              return p.seriesLength == 4 && p.simplify && p.octaves == 2 && p.bpm == 90.0f
                     && p.noteVelocity == 91 && p.getOutput() == "synth";
          } },
        { "octave=\"4\"", [] (auto& p) { return p.octaves == 4; } },
        { "octave=\"1\"", [] (auto& p) { return p.octaves == 1; } },
        { "octave=\"9\"", [] (auto& p) { return p.octaves == 4; } },
        { "octave=\"2\" octaves=\"6\"", [] (auto& p) { return p.octaves == 6; } },
        { "octaves=\"0\"", [] (auto& p) { return p.octaves == 1; } },
        { "keyScale=\"2\" keyIndex=\"10\"",
          [] (auto& p) { return p.keyScale == 2 && p.keyIndex == 7; } },
        { "keyScale=\"5\"", [] (auto& p) { return p.keyScale == 2; } },
        { "keyIndex=\"-3\"", [] (auto& p) { return p.keyIndex == 0; } },
        { "bpm=\"500\"", [] (auto& p) { return p.bpm == 300.0f; } },
        { "bpm=\"nan\"", [] (auto& p) { return p.bpm == 90.0f; } },
        { "bpm=\"-inf\"", [] (auto& p) { return p.bpm == 30.0f; } },
        { "noteVelocity=\"0\"", [] (auto& p) { return p.noteVelocity == 1; } },
        { "clickVol=\"-40\"", [] (auto& p) { return p.clickVol == -12.0f; } },
        { "synthVol=\"10\"", [] (auto& p) { return p.synthVol == 6.0f; } },
        { "seriesLength=\"many\"", [] (auto& p) { return p.seriesLength == 1; } },
        { "barsPerChord=\"9\" autoRollLoops=\"0\"",
          [] (auto& p) { return p.barsPerChord == 4 && p.autoRollLoops == 1; } },
        { "output=\"piano\"", [] (auto& p) { return p.getOutput() == "piano"; } },
        { "output=\"no-such-device\"",
          [] (auto& p) { return ! p.useBuiltInSynth && p.getOutput() == ""; } },
        { "simplify=\"0\" earMode=\"true\"", [] (auto& p) { return ! p.simplify && p.earMode; } },
    };

    for (const auto& c : cases)
    {
        ChordsProcessor processor;
        // Each case loads a bare element with only its attributes, so every other setting takes
        // its default.
        load (processor, juce::String ("<ChordsState ") + c.attributes + "/>");
        EXPECT_TRUE (c.check (processor)) << c.attributes;
    }
}

TEST (SavedState, SeriesIsBroughtToTheSavedLength)
{
    ChordsProcessor processor;
    juce::String chords;

    // Saves ten chords against a length of four: chord 1 has quality 9, chord 2 a seventh of -2,
    // and every third chord is pinned.
    for (int i = 0; i < 10; ++i)
        chords << "<Chord root=\"" << juce::String::charToString ((juce::juce_wchar) ('A' + i % 7))
               << "\" quality=\"" << (i == 1 ? 9 : 1) << "\" seventh=\"" << (i == 2 ? -2 : 1)
               << "\" pinned=\"" << (i % 3 == 0 ? 1 : 0) << "\"/>";

    processor.trimmedChords = { { "X", 0, 0, false } };
    load (processor,
          "<ChordsState seriesLength=\"4\"><Series>" + chords + "</Series></ChordsState>");

    // The first four chords form the series, with quality 9 loading as sus4 and seventh -2 as 0.
    ASSERT_EQ (processor.series.size(), 4u);
    EXPECT_EQ (processor.series[1].quality, (int) sus4);
    EXPECT_EQ (processor.series[2].seventh, 0);
    // The six extra chords, E through C, go to the front of trimmedChords in saved order, ahead of
    // the existing X.
    ASSERT_EQ (processor.trimmedChords.size(), 7u);
    EXPECT_EQ (processor.trimmedChords[0].root, "E");
    EXPECT_EQ (processor.trimmedChords[5].root, "C");
    EXPECT_EQ (processor.trimmedChords[6].root, "X");

    // Pins come from the first eight saved chords, indices 0, 3 and 6, even beyond the series
    // length; the ninth and tenth chords have no pin slot.
    const std::array<bool, 8> expectedPins { true, false, false, true, false, false, true, false };
    EXPECT_EQ (processor.pinned, expectedPins);

    // A chord with no attributes loads as a default Chord, any child of Series is read as a chord
    // whatever its tag, and the missing positions are filled from trimmedChords, starting with E.
    load (processor, "<ChordsState seriesLength=\"4\"><Series><Chord/><Other "
                     "root=\"Eb\"/></Series></ChordsState>");
    ASSERT_EQ (processor.series.size(), 4u);
    EXPECT_EQ (processor.series[0], Chord());
    EXPECT_EQ (processor.series[1].root, "Eb");
    EXPECT_EQ (processor.series[2].root, "E");
}

TEST (SavedState, StateWithoutChordsKeepsTheSeries)
{
    ChordsProcessor processor;
    const auto series = processor.series;
    const auto history = processor.history;

    // An empty Series keeps the current chords and history but still takes the saved length.
    load (processor, "<ChordsState seriesLength=\"7\"><Series/></ChordsState>");

    EXPECT_EQ (processor.series, series);
    EXPECT_EQ (processor.seriesLength, 7);
    EXPECT_EQ (processor.history, history);
}

TEST (SavedState, HostedProcessorFollowsTheSavedOutput)
{
    // Built as an LV2 plug-in so that output follows the hosted rules.
    juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_LV2);
    ChordsProcessor hosted;
    juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Undefined);

    load (hosted, "<ChordsState output=\"synth:pluck\"/>");
    EXPECT_TRUE (hosted.useBuiltInSynth.load());
    EXPECT_EQ (hosted.soundIndex.load(), 8);

    load (hosted, "<ChordsState output=\"\"/>");
    EXPECT_FALSE (hosted.useBuiltInSynth.load());

    // In a hosted processor, a missing output attribute means host MIDI, which turns the synth off
    // even after it was on.
    load (hosted, "<ChordsState output=\"synth\"/>");
    load (hosted, "<ChordsState/>");
    EXPECT_FALSE (hosted.useBuiltInSynth.load());
}

TEST (SavedState, MalformedBlocksChangeNothing)
{
    ChordsProcessor processor;
    processor.bpm = 133.0f;
    const auto before = stateOf (processor);
    const auto version = processor.seriesVersion;

    auto good = envelope ("<ChordsState bpm=\"60\"/>");
    auto wrongMagic = good;
    static_cast<char*> (wrongMagic.getData())[0] = 'X';
    auto zeroLength = good;
    std::fill_n (static_cast<char*> (zeroLength.getData()) + 4, 4, 0);
    auto negativeLength = good;
    // All 0xff bytes make a negative signed length.
    std::fill_n (static_cast<char*> (negativeLength.getData()) + 4, 4, (char) 0xff);

    // Empty, header-only, wrong magic, zero and negative lengths, a cut-off envelope and an
    // unknown root element must each be rejected whole.
    const juce::MemoryBlock blocks[] = {
        {},
        juce::MemoryBlock (good.getData(), 8),
        wrongMagic,
        zeroLength,
        negativeLength,
        juce::MemoryBlock (good.getData(), 20),
        envelope ("<OtherState bpm=\"60\"/>"),
    };

    for (const auto& block : blocks)
    {
        load (processor, block);
        EXPECT_EQ (stateOf (processor), before);
        EXPECT_EQ (processor.seriesVersion, version);
    }

    // A null pointer with size 0 is also ignored.
    processor.setStateInformation (nullptr, 0);
    EXPECT_EQ (stateOf (processor), before);
}
