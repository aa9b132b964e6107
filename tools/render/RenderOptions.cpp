/*
 * Turns the dorvan-render command line into a RenderOptions, or into the first error found as one
 * line. parseRenderOptions walks the arguments once. The two bare flags, --help and --print, stand
 * alone, and every other option takes the next argument as its value. Numbers go through the
 * whole-text parsers and a range check. Checks that involve more than one option run only after
 * the loop, and they are skipped when help was asked for.
 */
#include "RenderOptions.h"

#include "sound/SoundTable.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace
{
/** The whole text must be a finite number. */
std::optional<double> parseNumber (const juce::String& text)
{
    // strtod skips leading whitespace, so " 120" parses, but trailing text stops it: for "120bpm",
    // end is left at 'b' and the value is refused.
    const auto* start = text.toRawUTF8();
    char* end = nullptr;
    const auto value = std::strtod (start, &end);

    // On an empty string, strtod leaves end at the terminator, so without the isEmpty test ""
    // would pass as 0. The isfinite test turns away "inf", "nan" and values that overflow to
    // infinity.
    if (text.isEmpty() || *end != 0 || ! std::isfinite (value))
        return std::nullopt;

    return value;
}

/** The whole text must be a whole number. */
std::optional<juce::int64> parseInteger (const juce::String& text)
{
    const auto* start = text.toRawUTF8();
    char* end = nullptr;
    // strtoll sets errno to ERANGE on overflow but never clears it, so it is reset first;
    // otherwise a stale ERANGE from an earlier call would reject a good number.
    errno = 0;
    const auto value = std::strtoll (start, &end, 10);

    if (text.isEmpty() || *end != 0 || errno == ERANGE)
        return std::nullopt;

    return (juce::int64) value;
}

// Only the exact names chords-01 to chords-06 pass, so "chords-1" and "chords-07" are both
// rejected.
bool isPoseName (const juce::String& name)
{
    for (int i = 1; i <= 6; ++i)
        if (name == "chords-0" + juce::String (i))
            return true;

    return false;
}

// A relative path is resolved against the current working directory at parse time, not at render
// time.
juce::File fileArgument (const juce::String& path)
{
    return juce::File::getCurrentWorkingDirectory().getChildFile (path);
}
} // namespace

ParsedOptions parseRenderOptions (const juce::StringArray& arguments)
{
    ParsedOptions parsed;
    auto& options = parsed.options;

    // This records the message and returns a copy of parsed, which still holds the options set
    // before the failure. Callers go by error, not by those options.
    const auto fail = [&parsed] (const juce::String& message)
    {
        parsed.error = message;
        return parsed;
    };

    for (int i = 0; i < arguments.size(); ++i)
    {
        const auto& name = arguments[i];

        // Parsing goes on after --help, so a bad argument later in the line still ends in an
        // error.
        if (name == "--help" || name == "-h")
        {
            options.help = true;
            continue;
        }

        if (name == "--print")
        {
            options.print = true;
            continue;
        }

        // An option at the very end with no value left to take is reported as missing one. A bare
        // word there is reported as unexpected; a bare word earlier takes the next argument as its
        // value and then fails as an unknown option.
        if (i + 1 >= arguments.size())
            return fail (name.startsWith ("--") ? "missing value after " + name
                                                : "unexpected argument '" + name + "'");

        // This consumes the value, so the loop skips it. The value is taken as it is, even if it
        // starts with "--": "--out --print" writes to a file named --print.
        const auto value = arguments[++i];

        // A repeated option overwrites the earlier value; the last one given wins.
        if (name == "--pose")
        {
            if (! isPoseName (value))
                return fail ("unknown pose '" + value + "' (chords-01 to chords-06)");

            options.pose = value;
        }
        else if (name == "--state")
        {
            options.stateFile = fileArgument (value);
        }
        else if (name == "--save-state")
        {
            options.saveStateFile = fileArgument (value);
        }
        else if (name == "--seed")
        {
            const auto seed = parseInteger (value);

            if (! seed)
                return fail ("--seed needs a whole number, not '" + value + "'");

            options.seed = *seed;
            // The seed is flagged separately because 0 is itself a usable seed.
            options.hasSeed = true;
        }
        else if (name == "--sound")
        {
            // soundIndexForId returning a negative index is taken to mean the id is not known.
            if (soundIndexForId (value) < 0)
                return fail ("unknown sound '" + value + "'");

            options.sound = value;
        }
        else if (name == "--bpm")
        {
            const auto bpm = parseNumber (value);

            // Both ends are inclusive, so 30 and 300 are accepted; the value is kept as a float.
            if (! bpm || *bpm < 30.0 || *bpm > 300.0)
                return fail ("--bpm needs a tempo from 30 to 300, not '" + value + "'");

            options.bpm = (float) *bpm;
        }
        else if (name == "--sample-rate")
        {
            const auto rate = parseNumber (value);

            if (! rate || *rate < 8000.0 || *rate > 384000.0)
                return fail ("--sample-rate needs a rate from 8000 to 384000 Hz, not '" + value
                             + "'");

            options.sampleRate = *rate;
        }
        else if (name == "--block")
        {
            const auto block = parseInteger (value);

            // The range is 1 to 65536 samples, both inclusive.
            if (! block || *block < 1 || *block > 65536)
                return fail ("--block needs a size from 1 to 65536, not '" + value + "'");

            options.blockSize = (int) *block;
        }
        else if (name == "--seconds")
        {
            const auto seconds = parseNumber (value);

            // 0 is refused, and so is anything over 86400 seconds, one day.
            if (! seconds || *seconds <= 0.0 || *seconds > 86400.0)
                return fail ("--seconds needs a length above 0 (at most a day), not '" + value
                             + "'");

            options.seconds = *seconds;
        }
        else if (name == "--loops")
        {
            const auto loops = parseInteger (value);

            if (! loops || *loops < 1 || *loops > 10000)
                return fail ("--loops needs a count from 1 to 10000, not '" + value + "'");

            options.loops = (int) *loops;
        }
        else if (name == "--out")
        {
            options.outFile = fileArgument (value);
        }
        else if (name == "--midi")
        {
            options.midiFile = fileArgument (value);
        }
        else
        {
            return fail ("unknown option '" + name + "' (see --help)");
        }
    }

    // A help request returns before the checks below, so "--help --seconds 1 --loops 2" still
    // succeeds.
    if (options.help)
        return parsed;

    // Both optionals test for presence, not value, so giving both lengths is refused whatever the
    // numbers are.
    if (options.seconds && options.loops)
        return fail ("give either --seconds or --loops, not both");

    // An unset file compares equal to a default juce::File. Only WAV or MIDI output needs a
    // length; --print or --save-state alone does not.
    const auto writesMedia = options.outFile != juce::File() || options.midiFile != juce::File();

    if (writesMedia && ! options.seconds && ! options.loops)
        return fail ("--out and --midi need a length: --seconds S or --loops N");

    return parsed;
}

// The defaults and ranges in this text match RenderOptions' initial values and the checks above,
// so change them together.
juce::String renderUsage()
{
    return "Usage: dorvan-render [--pose NAME] [--state FILE] [--save-state FILE] [--seed N]\n"
           "                     [--sound ID] [--bpm N] [--sample-rate HZ] [--block N]\n"
           "                     (--seconds S | --loops N) [--out FILE.wav] [--midi FILE.mid] "
           "[--print]\n"
           "\n"
           "Plays the chord loop offline, from chord 0, through the same processor the app runs.\n"
           "\n"
           "  --pose NAME         start from a demonstration state, chords-01 to chords-06\n"
           "  --state FILE        load a saved state (as the app's \"Save current state...\" "
           "writes)\n"
           "  --save-state FILE   write the state the render starts from\n"
           "  --seed N            seed of the chord roller; the same seed rolls the same chords\n"
           "  --sound ID          built-in sound: synth, synth:saw, synth:sine, synth:triangle,\n"
           "                      piano, synth:epiano, synth:organ, synth:strings, synth:pluck,\n"
           "                      synth:bells (overrides the pose and the state)\n"
           "  --bpm N             tempo, 30 to 300 (overrides the pose and the state)\n"
           "  --sample-rate HZ    output rate, default 44100\n"
           "  --block N           samples per processing block, default 512\n"
           "  --seconds S         length of the render in seconds\n"
           "  --loops N           length of the render in passes of the loop\n"
           "  --out FILE.wav      write the audio as a 24-bit stereo WAV file\n"
           "  --midi FILE.mid     write the chord notes as a Standard MIDI File\n"
           "  --print             print the series, pins and settings as JSON\n"
           "  --help              show this text\n"
           "\n"
           "Errors go to stderr as one line, with exit code 2.\n";
}
