/*
 * Builds one JSON object from a processor: the seed it was given, the series as chord symbols, a
 * pin flag per chord, and a settings object. settingsOf copies plain members directly and reads
 * each atomic with its own load(), so the settings are read one at a time, not captured together
 * at a single instant.
 */
#include "RenderReport.h"

namespace
{
juce::var settingsOf (const ChordsProcessor& p)
{
    // The DynamicObject is reference-counted and is owned by the juce::var it is returned as.
    auto* settings = new juce::DynamicObject();
    const auto set = [settings] (const char* key, const juce::var& value)
    { settings->setProperty (key, value); };

    set ("seriesLength", p.seriesLength);
    set ("useSevenths", p.useSevenths);
    set ("simplify", p.simplify);
    set ("sus", p.sus);
    set ("ninths", p.ninths);
    set ("keyLock", p.keyLock);
    set ("keyScale", p.keyScale);
    set ("keyIndex", p.keyIndex);
    // Float settings are stored as doubles.
    set ("bpm", (double) p.bpm.load());
    set ("barsPerChord", p.barsPerChord.load());
    set ("octaves", p.octaves.load());
    set ("smoothVoicing", p.smoothVoicing.load());
    set ("openVoicing", p.openVoicing.load());
    set ("bassNote", p.bassNote.load());
    set ("earMode", p.earMode.load());
    set ("metronome", p.metronome.load());
    set ("clickVol", (double) p.clickVol.load());
    set ("autoRoll", p.autoRoll.load());
    set ("autoRollLoops", p.autoRollLoops.load());
    set ("output", p.getOutput());
    set ("synthVol", (double) p.synthVol.load());
    set ("noteVelocity", p.noteVelocity.load());
    return settings;
}
} // namespace

juce::String describeAsJson (const ChordsProcessor& processor, juce::int64 seed)
{
    juce::Array<juce::var> series, pins;

    // The series length sets the array sizes. A pinned vector shorter than the series reports
    // false for the chords it lacks, so pins always has as many entries as series.
    for (size_t i = 0; i < processor.series.size(); ++i)
    {
        series.add (chordSymbol (processor.series[i]));
        pins.add (i < processor.pinned.size() && processor.pinned[i]);
    }

    auto* report = new juce::DynamicObject();
    report->setProperty ("seed", seed);
    report->setProperty ("series", series);
    report->setProperty ("pins", pins);
    report->setProperty ("settings", settingsOf (processor));
    return juce::JSON::toString (juce::var (report));
}
