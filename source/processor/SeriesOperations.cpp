/*
 * Keeps the processor's chord series: rolling new chords, resizing, a history of earlier series,
 * pins, and undoing a roll queued during playback. Each method that changes the series ends by
 * calling revoice, which voices the series and hands the result over under pendingLock with
 * pendingSwap set, and each one except revoice also bumps seriesVersion. While playing,
 * snapshotSoundingSeries keeps the series that was sounding before the first change, so
 * revertQueuedRoll can restore it and togglePin can take a sounding chord. trimHistory caps the
 * chords stored across all history entries.
 */
#include "processor/ChordsProcessor.h"

#include "theory/Voicing.h"

RollOptions ChordsProcessor::currentRollOptions() const
{
    return { simplify, useSevenths, sus, ninths, keyLock, keyScale, keyIndex };
}

Chord ChordsProcessor::makeRandomChord()
{
    const auto options = currentRollOptions();
    return options.keyLock ? makeDiatonicChord (random, options)
                           : makeChromaticChord (random, options);
}

void ChordsProcessor::roll()
{
    ++rollCount;
    // Must run before series is replaced, so the snapshot holds the chords from before this roll.
    snapshotSoundingSeries();

    if (! series.empty())
    {
        // Only a non-empty series is stored, here and in recallHistory.
        history.push_front (series);
        trimHistory();
    }

    ChordSeries rolled;
    rolled.reserve ((size_t) seriesLength);

    for (size_t i = 0; i < (size_t) seriesLength; ++i)
        rolled.push_back (i < pinned.size() && pinned[i] && i < series.size() ? series[i]
                                                                              : makeRandomChord());

    series = std::move (rolled);
    // Trimmed chords belonged to the replaced series, so growing later draws fresh chords instead.
    trimmedChords.clear();
    revoice();
    ++seriesVersion;
}

void ChordsProcessor::snapshotSoundingSeries()
{
    if (! playing)
        return;

    // Only the first change after a roll is queued takes the snapshot, so soundingSeries stays the
    // chords actually playing; the auto flag is updated on every call.
    if (! rollQueued)
    {
        soundingSeries = series;
        rollQueued = true;
    }

    queuedRollIsAuto = autoRollInProgress;
}

void ChordsProcessor::setSeriesLength (int n)
{
    snapshotSoundingSeries();
    seriesLength = juce::jlimit (1, maxSeriesLength, n);

    // Chords cut from the end go to the front of trimmedChords, keeping them in series order: A B
    // C D E cut to 3 gives trimmed D E, and growing back to 5 restores D then E.
    while ((int) series.size() > seriesLength)
    {
        trimmedChords.insert (trimmedChords.begin(), series.back());
        series.pop_back();
    }

    while ((int) series.size() < seriesLength)
    {
        if (trimmedChords.empty())
        {
            series.push_back (makeRandomChord());
            continue;
        }

        series.push_back (trimmedChords.front());
        trimmedChords.erase (trimmedChords.begin());
    }

    revoice();
    ++seriesVersion;
}

void ChordsProcessor::trimHistory()
{
    size_t total = 0;

    for (const auto& entry : history)
        total += entry.size();

    // Oldest entries go first; the newest entry always stays, even when it alone exceeds the cap.
    while (total > (size_t) maxHistoryChords && history.size() >= 2)
    {
        total -= history.back().size();
        history.pop_back();
    }
}

void ChordsProcessor::recallHistory (int index)
{
    if (index < 0 || index >= (int) history.size())
        return;

    snapshotSoundingSeries();
    // Copied before the current series is pushed to the front, which would shift every index by
    // one.
    auto recalled = history[(size_t) index];

    if (! series.empty())
        history.push_front (series);

    series = std::move (recalled);
    seriesLength = juce::jlimit (1, maxSeriesLength, (int) series.size());
    // Pins referred to positions of the replaced series.
    pinned.fill (false);
    trimmedChords.clear();

    trimHistory();
    revoice();
    ++seriesVersion;
}

void ChordsProcessor::togglePin (int position)
{
    if (position < 0 || position >= maxSeriesLength)
        return;

    const auto index = (size_t) position;
    pinned[index] = ! pinned[index];

    // Pinning the chord playing now while a roll is queued brings back the sounding chord, so the
    // pin keeps what is heard rather than the queued replacement.
    if (pinned[index] && playing && rollQueued && position == currentChordIndex
        && index < soundingSeries.size() && index < series.size())
    {
        series[index] = soundingSeries[index];
        revoice();
    }

    ++seriesVersion;
}

bool ChordsProcessor::revertQueuedRoll()
{
    // roll pushed the pre-roll series to the front; when it equals the snapshot it is that entry,
    // dropped so the restored series does not also stay in history.
    if (! history.empty() && history.front() == soundingSeries)
        history.pop_front();

    // With no snapshot the series is left as it is and only revoiced.
    if (! soundingSeries.empty())
    {
        series = soundingSeries;
        seriesLength = juce::jlimit (1, maxSeriesLength, (int) series.size());
    }

    revoice();
    // Clears the flag and reports in one step whether a roll had been queued.
    const auto wasQueued = rollQueued.exchange (false);
    ++seriesVersion;
    return wasQueued;
}

void ChordsProcessor::revoice()
{
    // Voicing runs before the lock is taken, so the lock is held only for the move.
    auto progression = voiceSeries (series, { octaves, smoothVoicing, openVoicing, bassNote });

    {
        const GuardedLock::ScopedLock sl (pendingLock);
        pendingProgression = std::move (progression);
    }

    // Set only after pendingProgression holds the new voicing.
    pendingSwap = true;
}
