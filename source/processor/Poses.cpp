/*
 * Reads a "--pose" command-line value and sets up one of six named demonstration states. Each
 * state sets chord and voicing options and the output, then starts playback and rolls.
 */
#include "processor/ChordsProcessor.h"

juce::String ChordsProcessor::getPoseArgument()
{
    // Without an application instance there is no command line to read.
    if (juce::JUCEApplicationBase::getInstance() == nullptr)
        return {};

    const auto parameters = juce::JUCEApplicationBase::getCommandLineParameterArray();

    // The loop stops one short of the end, so parameters[i + 1] always exists. A trailing "--pose"
    // therefore yields empty.
    for (int i = 0; i < parameters.size() - 1; ++i)
        if (parameters[i] == "--pose")
            return parameters[i + 1];

    return {};
}

void ChordsProcessor::applyPose (const juce::String& name)
{
    if (name.isEmpty())
        return;

    // Any non-empty name starts playback. An unknown name only plays and rolls.
    playing = true;

    if (name == "chords-01")
    {
        setOutput ("piano");
    }
    else if (name == "chords-02")
    {
        useSevenths = true;
        octaves = 6;
        barsPerChord = 2;
        setOutput ("synth:epiano");
        setSeriesLength (7);
        autoRoll = true;
    }
    else if (name == "chords-03")
    {
        useSevenths = true;
        simplify = false;
        sus = true;
        ninths = true;
        octaves = 7;
        setOutput ("synth:strings");
    }
    else if (name == "chords-04")
    {
        earMode = true;
        useSevenths = true;
    }
    else if (name == "chords-05")
    {
        keyLock = true;
        useSevenths = true;
        setOutput ("synth:organ");
    }
    else if (name == "chords-06")
    {
        openVoicing = true;
        bassNote = true;
        smoothVoicing = true;
        octaves = 6;
        setOutput ("piano");
    }

    roll();
}
