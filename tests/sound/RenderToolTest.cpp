/*
 * Runs the render tool as a child process, using the path from the DORVAN_RENDER_PATH define, and
 * checks what it produces. A rendered WAV must carry the pitches of the chord in the MIDI file
 * written by the same run. Printed JSON must hold the seed, settings and series, and a saved state
 * must bring the series back. Bad arguments must give exit code 2 with a one-line message, while
 * --help exits 0 and names every option. The fixture gives each test temporary WAV, MIDI and state
 * files.
 */
#include <juce_audio_formats/juce_audio_formats.h>

#include <gtest/gtest.h>

#include <cmath>

namespace
{
struct Run
{
    int exitCode;
    juce::String output;
};

// Starts the tool, reads its output until the stream closes, then waits up to 60 s for it to exit.
// Returns exit code -1 with a message if the process cannot start.
Run runRenderTool (const juce::StringArray& arguments)
{
    juce::StringArray command { DORVAN_RENDER_PATH };
    command.addArray (arguments);
    juce::ChildProcess process;

    if (! process.start (command))
        return { -1, "could not start " + command[0] };

    const auto output = process.readAllProcessOutput();
    process.waitForProcessToFinish (60000);
    return { (int) process.getExitCode(), output };
}

/** Power of one frequency in a signal (Goertzel). */
double powerAt (const float* samples, int numSamples, double frequency, double sampleRate)
{
    const auto coefficient =
        2.0 * std::cos (juce::MathConstants<double>::twoPi * frequency / sampleRate);
    double previous = 0.0, beforePrevious = 0.0;

    for (int i = 0; i < numSamples; ++i)
    {
        const auto current = samples[i] + coefficient * previous - beforePrevious;
        beforePrevious = previous;
        previous = current;
    }

    return previous * previous + beforePrevious * beforePrevious
           - coefficient * previous * beforePrevious;
}

// Equal-tempered MIDI pitch: note 69 gives 440 Hz and note 60 gives about 261.63 Hz.
double noteFrequency (int note) { return 440.0 * std::pow (2.0, (note - 69) / 12.0); }

class RenderTool : public testing::Test
{
protected:
    // Each TemporaryFile gets a unique name with the given suffix, and the file is removed when
    // the fixture is destroyed.
    juce::TemporaryFile wav { ".wav" }, midi { ".mid" }, state { ".state" };
};
} // namespace

TEST_F (RenderTool, WritesTrackHoldingTheChordsPitches)
{
    const auto run =
        runRenderTool ({ "--seed", "11", "--sound", "synth:sine", "--seconds", "2", "--sample-rate",
                         "48000", "--block", "300", "--out", wav.getFile().getFullPathName(),
                         "--midi", midi.getFile().getFullPathName() });
    ASSERT_EQ (run.exitCode, 0) << run.output;

    juce::WavAudioFormat format;
    std::unique_ptr<juce::AudioFormatReader> reader (
        format.createReaderFor (new juce::FileInputStream (wav.getFile()), true));
    ASSERT_NE (reader, nullptr);
    EXPECT_EQ (reader->sampleRate, 48000.0);
    EXPECT_EQ (reader->numChannels, 2u);
    // Two seconds at 48000 Hz is 96000 frames.
    EXPECT_EQ (reader->lengthInSamples, 96000);

    // The chord sounding over the first two seconds, from the MIDI file of the same run.
    juce::FileInputStream midiStream (midi.getFile());
    juce::MidiFile midiFile;
    ASSERT_TRUE (midiFile.readFrom (midiStream));
    ASSERT_EQ (midiFile.getNumTracks(), 1);
    std::vector<int> chord;

    // Note-ons at time zero form the chord that sounds from the start.
    for (const auto* event : *midiFile.getTrack (0))
        if (event->message.isNoteOn() && event->message.getTimeStamp() == 0.0)
            chord.push_back (event->message.getNoteNumber());

    ASSERT_GE (chord.size(), 3u);

    juce::AudioBuffer<float> audio (1, 48000);
    // Reads one second of the left channel, starting half a second in, so the window sits inside
    // the first chord.
    reader->read (&audio, 0, 48000, 24000, true, false);
    const auto* samples = audio.getReadPointer (0);
    auto weakestChordNote = 1.0e30;

    for (auto note : chord)
        weakestChordNote =
            std::min (weakestChordNote, powerAt (samples, 48000, noteFrequency (note), 48000.0));

    // Each non-chord pitch within three semitones of the chord's first and last notes must have
    // less than 1% of the weakest chord note's power, that is, at least 20 dB below it.
    for (int note = chord.front() - 3; note <= chord.back() + 3; ++note)
    {
        if (std::find (chord.begin(), chord.end(), note) == chord.end())
        {
            EXPECT_LT (powerAt (samples, 48000, noteFrequency (note), 48000.0),
                       0.01 * weakestChordNote)
                << "note " << note;
        }
    }
}

TEST_F (RenderTool, PrintsSeriesAndSettingsAsJson)
{
    // --print writes the JSON to the output, and --save-state writes the state file that the
    // second run reads back.
    const auto first = runRenderTool ({ "--pose", "chords-02", "--seed", "5", "--print",
                                        "--save-state", state.getFile().getFullPathName() });
    ASSERT_EQ (first.exitCode, 0) << first.output;

    const auto json = juce::JSON::parse (first.output);
    EXPECT_EQ ((juce::int64) json["seed"], 5);
    const auto& settings = json["settings"];
    EXPECT_EQ ((int) settings["seriesLength"], 7);
    EXPECT_EQ ((int) settings["barsPerChord"], 2);
    EXPECT_TRUE ((bool) settings["autoRoll"]);
    EXPECT_EQ (settings["output"].toString(), "synth:epiano");
    ASSERT_EQ (json["series"].size(), 7);
    ASSERT_EQ (json["pins"].size(), 7);
    // The first pin is off in this pose.
    EXPECT_FALSE ((bool) json["pins"][0]);

    // The saved state brings the same series back, whatever the seed.
    const auto again =
        runRenderTool ({ "--state", state.getFile().getFullPathName(), "--seed", "99", "--print" });
    ASSERT_EQ (again.exitCode, 0) << again.output;
    EXPECT_EQ (juce::JSON::toString (juce::JSON::parse (again.output)["series"]),
               juce::JSON::toString (json["series"]));
}

TEST_F (RenderTool, RejectsBadInputWithExitCode2)
{
    // Each argument set must be refused. The cases cover an unknown or wrongly cased sound, an
    // unknown pose, non-numeric and out-of-range numbers, a missing value, options used together,
    // a missing or unreadable state file, and an output path that cannot be written.
    const juce::StringArray cases[] = {
        { "--sound", "Piano" },
        { "--pose", "chords-07" },
        { "--bpm", "fast" },
        { "--bpm", "500" },
        { "--seconds", "-1" },
        { "--seconds", "1", "--loops", "2" },
        { "--out", "x.wav" },
        { "--seed" },
        { "--volume", "3" },
        { "--state", "/no/such/file" },
        { "--state",
          juce::File::getSpecialLocation (juce::File::currentExecutableFile).getFullPathName() },
        { "--seconds", "1", "--out", "/no/such/folder/x.wav" },
    };

    for (const auto& arguments : cases)
    {
        const auto run = runRenderTool (arguments);
        EXPECT_EQ (run.exitCode, 2) << arguments.joinIntoString (" ");
        EXPECT_TRUE (run.output.startsWith ("dorvan-render: ")) << run.output;
        // The error message must fit on one line once the trailing newline is trimmed.
        EXPECT_EQ (run.output.trimEnd().indexOfChar ('\n'), -1) << run.output;
    }

    const auto help = runRenderTool ({ "--help" });
    EXPECT_EQ (help.exitCode, 0);

    for (const auto* option :
         { "--pose", "--state", "--save-state", "--seed", "--sound", "--bpm", "--sample-rate",
           "--block", "--seconds", "--loops", "--out", "--midi", "--print" })
        EXPECT_TRUE (help.output.contains (option)) << option;
}
