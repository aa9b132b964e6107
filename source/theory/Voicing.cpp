/*
 * Turns a chord series into MIDI note sets. Each chord is built in root position just above a
 * floor set by the lowest selected octave, optionally swapped for the inversion closest to the
 * previous chord, then copied or spread across the selected octaves, given an optional bass note
 * and packed into a fixed-size VoicedChord. Smoothing compares the single-octave shapes, so the
 * previous chord is kept before spreading.
 */
#include "theory/Voicing.h"

#include <algorithm>
#include <cmath>

std::vector<int> octaveList (int octaves)
{
    std::vector<int> result;

    // Bits 0, 1 and 2 select octaves 2, 3 and 4; octaves = 5 gives {2, 4}, and no bits falls back
    // to {3}.
    for (int bit = 0; bit < 3; ++bit)
        if ((octaves & (1 << bit)) != 0)
            result.push_back (2 + bit);

    if (result.empty())
        result.push_back (3);

    return result;
}

static int distanceToNearest (int note, const std::vector<int>& others)
{
    // 128 exceeds any gap between MIDI notes, so an empty list scores as far away.
    auto best = 128;

    for (auto other : others)
        best = std::min (best, std::abs (note - other));

    return best;
}

// Counts both ways so that adding or dropping a note also costs: {60, 64, 67} against {60, 65, 69}
// scores 3 + 3 = 6.
int voicingDistance (const std::vector<int>& a, const std::vector<int>& b)
{
    int total = 0;

    for (auto note : b)
        total += distanceToNearest (note, a);

    for (auto note : a)
        total += distanceToNearest (note, b);

    return total;
}

namespace
{
std::vector<int> inversion (const std::vector<int>& rootPosition, size_t firstTone, int floor)
{
    // Tones from firstTone on stay put and the ones before rise an octave; sorting is needed
    // because a ninth can sit above the raised tones, e.g. {48, 52, 55, 62} from 1 becomes {52,
    // 55, 60, 62}.
    std::vector<int> notes (rootPosition.begin() + (long) firstTone, rootPosition.end());

    for (size_t i = 0; i < firstTone; ++i)
        notes.push_back (rootPosition[i] + 12);

    std::sort (notes.begin(), notes.end());

    // Drops whole octaves while the lowest note stays at or above floor, keeping the inversion
    // near the root-position register.
    while (notes.front() - 12 >= floor)
        for (auto& note : notes)
            note -= 12;

    return notes;
}

std::vector<int> smoothest (const std::vector<int>& previous, const std::vector<int>& rootPosition,
                            int floor)
{
    auto chosen = rootPosition;
    auto best = voicingDistance (previous, rootPosition);

    for (size_t i = 1; i < rootPosition.size(); ++i)
    {
        auto candidate = inversion (rootPosition, i, floor);
        const auto cost = voicingDistance (previous, candidate);

        // The strict comparison keeps root position, then the earliest inversion, on ties.
        if (cost < best)
        {
            best = cost;
            chosen = std::move (candidate);
        }
    }

    return chosen;
}

std::vector<int> spread (const std::vector<int>& chosen, const std::vector<int>& octaves, bool open)
{
    const auto base = octaves.front();
    std::vector<int> result;

    if (! open)
    {
        // Closed voicing repeats the whole chord in each selected octave, offset from the lowest
        // one.
        for (auto octave : octaves)
            for (auto note : chosen)
                result.push_back (note + 12 * (octave - base));

        return result;
    }

    const auto k = (int) octaves.size();
    const auto n = (int) chosen.size();

    for (int j = 0; j < n; ++j)
    {
        if (k < 2)
        {
            // With one octave, every second tone is raised an octave.
            result.push_back (chosen[(size_t) j] + ((j % 2) == 1 ? 12 : 0));
            continue;
        }

        // Tones are spread evenly from the lowest to the highest octave: four tones over three
        // octaves take octave indices 0, 1, 1, 2. The n == 1 case avoids dividing by zero.
        const auto index = n == 1 ? 0L : std::lround ((double) (k - 1) * j / (double) (n - 1));
        result.push_back (chosen[(size_t) j] + 12 * (octaves[(size_t) index] - base));
    }

    return result;
}

VoicedChord toVoicedChord (const std::vector<int>& notes)
{
    VoicedChord voiced;

    for (auto note : notes)
    {
        // Keeps at most 16 notes in input order; later ones, notes outside 0..127 and repeats are
        // dropped.
        if (voiced.count == VoicedChord::maxNotes)
            break;

        const auto end = voiced.notes.begin() + voiced.count;

        if (note >= 0 && note <= 127 && std::find (voiced.notes.begin(), end, note) == end)
            voiced.notes[(size_t) voiced.count++] = note;
    }

    return voiced;
}
} // namespace

VoicedProgression voiceSeries (const ChordSeries& series, const VoicingOptions& options)
{
    const auto octaves = octaveList (options.octaves);
    // Octave 2 gives floor 36, the C of that octave with middle C at 60 in octave 4.
    const auto floor = 12 * (octaves.front() + 1);

    VoicedProgression progression;
    progression.reserve (series.size());
    std::vector<int> previous;

    for (const auto& chord : series)
    {
        const auto rootPc = rootPitchClass (chord.root);
        std::vector<int> rootPosition;

        for (auto tone : chordTones (chord))
            rootPosition.push_back (tone + rootPc + floor);

        auto chosen = (options.smoothVoicing && ! previous.empty())
                          ? smoothest (previous, rootPosition, floor)
                          : rootPosition;
        previous = chosen;

        auto notes = spread (chosen, octaves, options.openVoicing);

        if (options.bassNote && ! notes.empty())
        {
            const auto low = *std::min_element (notes.begin(), notes.end());
            // r is how far the lowest note sits above the root pitch class; the bass is the root
            // just below it, or an octave below when the lowest note is itself a root. Lowest 52
            // over root 48 gives r = 4 and bass 48.
            const auto r = (((low - rootPosition.front()) % 12) + 12) % 12;
            notes.insert (notes.begin(), r == 0 ? low - 12 : low - r);
        }

        progression.push_back (toVoicedChord (notes));
    }

    return progression;
}
