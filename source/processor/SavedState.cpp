/*
 * Saves and restores settings and the series as a "ChordsState" ValueTree, stored as XML in JUCE's
 * binary envelope. Restoring first checks the envelope's text. Each value is then clamped into
 * range, and a missing one takes a fallback. The output is applied, the series and pins are
 * reloaded, and revoice publishes the progression to the audio thread.
 */
#include "processor/ChordsProcessor.h"

#include "theory/Keys.h"

namespace
{
int readInt (const juce::ValueTree& tree, const juce::Identifier& key, int fallback, int low,
             int high)
{
    // The fallback is clamped as well, so a missing key can never produce an out-of-range value.
    return juce::jlimit (low, high, (int) tree.getProperty (key, fallback));
}

bool readBool (const juce::ValueTree& tree, const juce::Identifier& key, bool fallback)
{
    return (bool) tree.getProperty (key, fallback);
}

// Non-numbers ("nan") would poison the tempo and gain arithmetic on the audio thread.
float readFloat (const juce::ValueTree& tree, const juce::Identifier& key, float fallback,
                 float low, float high)
{
    const auto value = (double) tree.getProperty (key, (double) fallback);
    // Infinite values are clamped to the bounds. A NaN value takes the fallback.
    return std::isnan (value) ? fallback : juce::jlimit (low, high, (float) value);
}

// The envelope's text must be whole UTF-8: JUCE's decoder reads past a truncated sequence.
bool hasValidText (const void* data, int sizeInBytes)
{
    if (sizeInBytes <= 8)
        return false;

    // The text length is read from bytes 4..7, and the text starts at byte 8. The check covers no
    // more bytes than were actually passed.
    const auto length = (int) juce::ByteOrder::littleEndianInt (juce::addBytesToPointer (data, 4));
    const auto* text = static_cast<const char*> (data) + 8;
    // A non-positive length is passed on, and getXmlFromBinary decides what to do with it.
    return length <= 0
           || juce::CharPointer_UTF8::isValidString (text, juce::jmin (length, sizeInBytes - 8));
}

Chord readChord (const juce::ValueTree& element)
{
    Chord chord;
    // A missing root falls back to "C". quality is clamped to 0..5 and seventh to 0..3.
    chord.root = element.getProperty ("root", "C").toString();
    chord.quality = readInt (element, "quality", 0, 0, 5);
    chord.seventh = readInt (element, "seventh", 0, 0, 3);
    chord.ninth = readBool (element, "ninth", false);
    return chord;
}
} // namespace

void ChordsProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    juce::ValueTree state ("ChordsState");
    state.setProperty ("seriesLength", seriesLength, nullptr)
        .setProperty ("useSevenths", useSevenths, nullptr)
        .setProperty ("simplify", simplify, nullptr)
        .setProperty ("sus", sus, nullptr)
        .setProperty ("ninths", ninths, nullptr)
        .setProperty ("keyLock", keyLock, nullptr)
        .setProperty ("keyScale", keyScale, nullptr)
        .setProperty ("keyIndex", keyIndex, nullptr)
        .setProperty ("bpm", (double) bpm.load(), nullptr)
        .setProperty ("barsPerChord", barsPerChord.load(), nullptr)
        .setProperty ("octaves", octaves.load(), nullptr)
        .setProperty ("smoothVoicing", smoothVoicing.load(), nullptr)
        .setProperty ("openVoicing", openVoicing.load(), nullptr)
        .setProperty ("bassNote", bassNote.load(), nullptr)
        .setProperty ("earMode", earMode.load(), nullptr)
        .setProperty ("metronome", metronome.load(), nullptr)
        .setProperty ("clickVol", (double) clickVol.load(), nullptr)
        .setProperty ("autoRoll", autoRoll.load(), nullptr)
        .setProperty ("autoRollLoops", autoRollLoops.load(), nullptr)
        .setProperty ("output", getOutput(), nullptr)
        .setProperty ("synthVol", (double) synthVol.load(), nullptr)
        .setProperty ("noteVelocity", noteVelocity.load(), nullptr);

    juce::ValueTree seriesTree ("Series");

    for (size_t i = 0; i < series.size(); ++i)
    {
        juce::ValueTree chordTree ("Chord");
        chordTree.setProperty ("root", series[i].root, nullptr)
            .setProperty ("quality", series[i].quality, nullptr)
            .setProperty ("seventh", series[i].seventh, nullptr)
            .setProperty ("ninth", series[i].ninth, nullptr)
            .setProperty ("pinned", i < pinned.size() && pinned[i], nullptr);
        seriesTree.appendChild (chordTree, nullptr);
    }

    state.appendChild (seriesTree, nullptr);

    // If the XML cannot be created, destData is left unchanged.
    if (auto xml = state.createXml())
        copyXmlToBinary (*xml, destData);
}

void ChordsProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    if (! hasValidText (data, sizeInBytes))
        return;

    // Any XML that is not a ChordsState leaves the current state untouched.
    const auto xml = getXmlFromBinary (data, sizeInBytes);

    if (xml == nullptr || ! xml->hasTagName ("ChordsState"))
        return;

    const auto state = juce::ValueTree::fromXml (*xml);

    seriesLength = readInt (state, "seriesLength", 4, 1, maxSeriesLength);
    useSevenths = readBool (state, "useSevenths", false);
    simplify = readBool (state, "simplify", true);
    sus = readBool (state, "sus", false);
    ninths = readBool (state, "ninths", false);
    keyLock = readBool (state, "keyLock", false);
    keyScale = readInt (state, "keyScale", 0, 0, 2);
    // keyIndex's range depends on keyScale, so keyScale must be read first.
    keyIndex = readInt (state, "keyIndex", 0, 0, keyNamesForScale (keyScale).size() - 1);
    bpm = readFloat (state, "bpm", 90.0f, 30.0f, 300.0f);
    barsPerChord = readInt (state, "barsPerChord", 1, 1, 4);

    // States from before the octave mask had a single "octave" 2..4.
    const auto legacyOctave = readInt (state, "octave", 3, 2, 4);
    // The old octave becomes a one-bit mask: 2 gives 1, 3 gives 2, and 4 gives 4. That mask is
    // used only when "octaves" is missing.
    octaves = readInt (state, "octaves", 1 << (legacyOctave - 2), 1, 7);

    smoothVoicing = readBool (state, "smoothVoicing", false);
    openVoicing = readBool (state, "openVoicing", false);
    bassNote = readBool (state, "bassNote", false);
    metronome = readBool (state, "metronome", false);
    earMode = readBool (state, "earMode", false);
    clickVol = readFloat (state, "clickVol", 0.0f, -12.0f, 12.0f);
    autoRoll = readBool (state, "autoRoll", false);
    autoRollLoops = readInt (state, "autoRollLoops", 2, 1, 8);
    synthVol = readFloat (state, "synthVol", 0.0f, -24.0f, 6.0f);
    noteVelocity = readInt (state, "noteVelocity", 91, 1, 127);
    // The default output is "synth" when standalone and empty when hosted. setOutput also reopens
    // or closes the MIDI device to match.
    setOutput (state.getProperty ("output", isStandalone() ? "synth" : "").toString());

    pinned.fill (false);
    ChordSeries loaded;

    for (const auto& element : state.getChildWithName ("Series"))
    {
        // Chords beyond the eighth still load, but their pins are dropped.
        if (loaded.size() < pinned.size())
            pinned[loaded.size()] = readBool (element, "pinned", false);

        loaded.push_back (readChord (element));
    }

    // Without any saved chords, the current series stays as it is.
    if (! loaded.empty())
    {
        series = std::move (loaded);
        // Re-applying seriesLength trims or extends the loaded series to the saved length.
        setSeriesLength (seriesLength);
    }

    // revoice publishes the restored series to the audio thread. seriesVersion changes so that
    // watchers notice the new series.
    revoice();
    ++seriesVersion;
}
