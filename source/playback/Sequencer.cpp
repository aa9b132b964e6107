/*
 * Runs the audio-thread side of playback. Each block collects note events in blockMidi and picks
 * up a newly voiced progression through a try-locked hand-off. It steps through the chords either
 * on its own sample clock (standalone) or from the host's quarter-note position. A chord change
 * sends note-offs for the previous notes, then note-ons, updates the published sounding-note masks
 * and schedules metronome clicks. The block's MIDI then goes to the built-in synth, to the MIDI
 * output device (standalone only), or into the host's MIDI buffer. chordIndex, samplesIntoChord,
 * samplesIntoBeat and loopCount carry over between blocks and are reset on prepare and at
 * transport start.
 */
#include "processor/ChordsProcessor.h"

#include "processor/Decibels.h"

#include <cmath>

namespace
{
constexpr int beatsPerBar = 4;
constexpr int midiChannel = 1;
// Byte capacity reserved for blockMidi in prepareToPlay, before the audio thread starts adding
// events to it.
constexpr int blockMidiCapacityBytes = 4096;
} // namespace

void ChordsProcessor::prepareToPlay (double sampleRate, int)
{
    // Clears every sequencing counter and silences the click, so the first block after prepare
    // behaves like a fresh transport start from chord 0.
    wasPlaying = false;
    hostTransport.reset();
    numSoundingNotes = 0;
    samplesIntoChord = 0;
    samplesIntoBeat = 0;
    chordIndex = 0;
    loopCount = 0;
    click.clearEvents();
    click.silence();
    playingProgression.reserve (maxSeriesLength);
    blockMidi.ensureSize (blockMidiCapacityBytes);
    synth.prepare (sampleRate);
}

bool ChordsProcessor::applyPendingProgression()
{
    // The plain flag check skips the lock in the common case where nothing is waiting.
    if (! pendingSwap)
        return false;

    const GuardedLock::ScopedTryLock stl (pendingLock);

    // revoice holds the lock while writing pendingProgression. The swap then waits for a later
    // call, and the audio thread never blocks.
    if (! stl.isLocked())
        return false;

    playingProgression = pendingProgression;
    pendingSwap = false;
    // The queued roll is now sounding, so setPlaying and setAutoRoll no longer try to revert it.
    rollQueued = false;
    return true;
}

void ChordsProcessor::sendAllNotesOff (int offset)
{
    // Ends exactly the notes the last triggerChord started, at the given sample offset, then
    // empties that list and the published masks.
    for (int i = 0; i < numSoundingNotes; ++i)
        blockMidi.addEvent (juce::MidiMessage::noteOff (
                                midiChannel, soundingNotes[(size_t) i] & 0x7f, (juce::uint8) 0),
                            offset);

    numSoundingNotes = 0;
    soundingMaskLow = 0;
    soundingMaskHigh = 0;
}

void ChordsProcessor::sendAllNotesOffController()
{
    // Channel-wide All Notes Off at the block start, sent on top of the per-note offs for
    // receivers still holding notes.
    blockMidi.addEvent (juce::MidiMessage::allNotesOff (midiChannel), 0);
}

void ChordsProcessor::triggerChord (int offset)
{
    // The previous chord ends at the same offset. A note shared by two consecutive chords
    // therefore gets a note-off followed by a note-on at the same sample.
    sendAllNotesOff (offset);

    if (playingProgression.empty())
        return;

    // Wraps to the first chord if the progression has become shorter than chordIndex.
    if (chordIndex >= (int) playingProgression.size())
        chordIndex = 0;

    const auto& chord = playingProgression[(size_t) chordIndex];
    // The lower bound is 1 because a note-on with velocity 0 counts as a note-off in MIDI.
    const auto velocity = (juce::uint8) juce::jlimit (1, 127, noteVelocity.load());
    juce::uint64 low = 0, high = 0;

    for (int i = 0; i < chord.count; ++i)
    {
        const auto note = chord.notes[(size_t) i] & 0x7f;
        blockMidi.addEvent (juce::MidiMessage::noteOn (midiChannel, note, velocity), offset);
        // Relies on chord.count not exceeding VoicedChord::maxNotes, the size of soundingNotes.
        // The count starts at 0 because sendAllNotesOff just reset it.
        soundingNotes[(size_t) numSoundingNotes++] = note;

        // The 128 possible notes map to two 64-bit words. For example, note 60 sets bit 60 of low,
        // and note 67 sets bit 3 of high.
        if (note < 64)
            low |= juce::uint64 (1) << note;
        else
            high |= juce::uint64 (1) << (note - 64);
    }

    soundingMaskLow = low;
    soundingMaskHigh = high;
}

void ChordsProcessor::requestAutoRollIfDue()
{
    // Fires once, during the last chord of the pass whose loopCount reaches autoRollLoops - 1.
    // With 4 chords and autoRollLoops 2, that is chord 3 while loopCount is 1. timerCallback then
    // rolls on the message thread.
    if (autoRoll && ! autoRollRequested && ! pendingSwap
        && chordIndex == (int) playingProgression.size() - 1
        && loopCount >= autoRollLoops.load() - 1)
        autoRollRequested = true;
}

void ChordsProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    const juce::ScopedNoDenormals noDenormals;
    // Cleared first because the synth and the click add into the buffer.
    buffer.clear();

    const auto numSamples = buffer.getNumSamples();
    const auto sampleRate = getSampleRate();

    if (numSamples == 0 || sampleRate <= 0.0)
        return;

    blockMidi.clear();
    const auto hostSynced = ! isStandalone();
    double quarterNotes = 0.0;

    if (hostSynced)
    {
        // When hosted, the host's transport decides playing, tempo and position.
        const auto transport = hostTransport.read (getPlayHead(), sampleRate, numSamples);
        playing = transport.playing;

        if (transport.bpm.hasValue())
            bpm = (float) *transport.bpm;

        quarterNotes = transport.quarterNotes;
    }

    const auto isPlaying = playing.load();

    if (isPlaying && ! wasPlaying)
    {
        chordIndex = 0;
        samplesIntoChord = 0;
        samplesIntoBeat = 0;
        loopCount = 0;
        // When host-synced, chordIndex 0 already equals the first target. Forcing a retrigger
        // makes that first chord sound anyway.
        forceRetrigger = hostSynced;
        applyPendingProgression();
    }
    else if (wasPlaying && ! isPlaying)
    {
        // Transport stop silences both the tracked notes and the whole channel.
        sendAllNotesOff (0);
        sendAllNotesOffController();
        forceRetrigger = false;
    }

    wasPlaying = isPlaying;

    if (panicRequested.exchange (false))
    {
        sendAllNotesOff (0);
        sendAllNotesOffController();
        click.silence();
    }

    click.clearEvents();

    // exchange consumes the request. It is ignored while stopped or host-synced, where the host
    // position picks the chord.
    const auto jump = jumpRequest.exchange (-1);

    if (jump >= 0 && isPlaying && ! hostSynced)
    {
        applyPendingProgression();

        if (! playingProgression.empty())
        {
            // Only the chord restarts. samplesIntoBeat keeps counting, so the beat grid is
            // unchanged.
            chordIndex = juce::jmin (jump, (int) playingProgression.size() - 1);
            samplesIntoChord = 0;
        }
    }

    if (! isPlaying)
    {
        currentChordIndex = -1;
        chordProgress = 0.0f;
    }
    else if (! freeze)
    {
        const auto tempo = (double) juce::jlimit (30.0f, 300.0f, bpm.load());
        // barsPerChord 1..4 gives 4..16 beats per chord.
        const auto beatsPerChord = beatsPerBar * juce::jlimit (1, 4, barsPerChord.load());

        if (hostSynced)
            scheduleHostSynced (numSamples, beatsPerChord, juce::jmax (0.0, quarterNotes));
        else
            scheduleFreeRunning (numSamples, beatsPerChord, tempo);
    }

    // When hosted, blockMidi is also copied to the host below, whichever output is chosen.
    if (useBuiltInSynth)
    {
        synth.render (buffer, blockMidi, soundIndex, decibelsToGain (synthVol));
        outputPeak = synth.getPeak();
    }
    else if (! hostSynced)
    {
        midiOut.deliver (blockMidi, sampleRate);
    }

    click.renderClicks (buffer, sampleRate, clickVol);

    if (hostSynced)
    {
        // Incoming MIDI is discarded. The host receives only the sequencer's events.
        midi.clear();
        midi.addEvents (blockMidi, 0, numSamples, 0);
    }
}

void ChordsProcessor::scheduleFreeRunning (int numSamples, int beatsPerChord, double tempo)
{
    // At 48000 Hz and 120 bpm, a beat is 24000 samples, and 4 beats make a 96000-sample chord.
    const auto samplesPerBeat =
        juce::jmax ((juce::int64) 1, (juce::int64) (getSampleRate() * 60.0 / tempo));
    const auto samplesPerChord =
        juce::jmax ((juce::int64) 1, (juce::int64) beatsPerChord * samplesPerBeat);
    juce::int64 offset = 0;

    // Each pass advances to whichever comes first: the block end, the chord boundary or the next
    // beat. A chord change or click therefore lands on the exact sample.
    while (offset < numSamples)
    {
        // Stops when there is nothing to play and nothing waiting to arrive.
        if (playingProgression.empty() && ! pendingSwap)
            break;

        if (samplesIntoChord == 0)
        {
            // A new progression is taken only at a chord boundary and starts again from its first
            // chord.
            if (applyPendingProgression())
            {
                chordIndex = 0;
                loopCount = 0;
            }

            if (playingProgression.empty())
                break;

            if (chordIndex >= (int) playingProgression.size())
                chordIndex = 0;

            triggerChord ((int) offset);
            samplesIntoBeat = 0;
        }

        if (samplesIntoBeat >= samplesPerBeat)
            samplesIntoBeat = 0;

        // The first beat of each chord is the accented click.
        if (samplesIntoBeat == 0 && metronome)
            click.schedule ((int) offset, samplesIntoChord == 0);

        // With a 512-sample block, 1000 samples into a 24000-sample beat gives min(512, 95000,
        // 23000) = 512.
        const auto step =
            juce::jmax ((juce::int64) 1, juce::jmin ((juce::int64) numSamples - offset,
                                                     samplesPerChord - samplesIntoChord,
                                                     samplesPerBeat - samplesIntoBeat));
        offset += step;
        samplesIntoChord += step;
        samplesIntoBeat += step;

        // True only for the step that began at both a chord start and a beat start, so the
        // auto-roll check runs once per chord.
        if (samplesIntoChord == step && samplesIntoBeat == step)
            requestAutoRollIfDue();

        if (samplesIntoChord >= samplesPerChord)
        {
            samplesIntoChord = 0;

            if (++chordIndex >= (int) playingProgression.size())
            {
                chordIndex = 0;
                ++loopCount;
            }
        }
    }

    currentChordIndex = playingProgression.empty() ? -1 : chordIndex;
    chordProgress = (float) ((double) samplesIntoChord / (double) samplesPerChord);
}

// Derives the chord from the host position x in quarter notes: target = floor((x mod loopLength) /
// beats). With 4 chords of 4 beats, x = 21.5 gives p = 5.5 and chord 1. The block is walked in
// steps that end on the next beat or chord boundary, so a change triggered mid-block lands at the
// right sample.
void ChordsProcessor::scheduleHostSynced (int numSamples, int beatsPerChord, double quarterNotes)
{
    const auto samplesPerBeat =
        getSampleRate() * 60.0 / (double) juce::jlimit (30.0f, 300.0f, bpm.load());

    if (playingProgression.empty())
        applyPendingProgression();

    if (playingProgression.empty())
        return;

    auto x = quarterNotes;
    const auto beats = (double) beatsPerChord;
    juce::int64 done = 0;

    while (done < numSamples)
    {
        const auto n = (int) playingProgression.size();
        const auto loopLength = beats * juce::jmax (1, n);
        const auto p = std::fmod (x, loopLength);
        const auto target = juce::jlimit (0, n - 1, (int) (p / beats));

        if (target != chordIndex || forceRetrigger)
        {
            // A wrap from the last chord to the first completes one pass. A forced retrigger does
            // not count as one.
            if (target == 0 && chordIndex == n - 1 && ! forceRetrigger)
                ++loopCount;

            if (applyPendingProgression())
                loopCount = 0;

            // Clamped because a newly taken progression may be shorter.
            chordIndex = juce::jmin (target, (int) playingProgression.size() - 1);
            triggerChord ((int) done);
            forceRetrigger = false;
            requestAutoRollIfDue();
        }

        // The small tolerance makes x = 2.99995 count as beat 3, so the next target is 4 rather
        // than a near-zero step to 3.
        const auto nextBeat = std::floor (x + 0.0001) + 1.0;
        const auto nextChord = x + beats * (std::floor (p / beats + 0.0001) + 1.0) - p;
        auto step =
            (juce::int64) std::round (samplesPerBeat * (juce::jmin (nextBeat, nextChord) - x));
        // At least one sample, so the loop always advances even when a boundary rounds to zero.
        step = juce::jlimit ((juce::int64) 1, (juce::int64) numSamples - done, step);

        done += step;
        // Samples are converted back to quarter notes, because samplesPerBeat is per quarter note.
        x += (double) step / samplesPerBeat;
    }

    const auto loopLength = beats * juce::jmax (1, (int) playingProgression.size());
    currentChordIndex = chordIndex;
    chordProgress = (float) (std::fmod (std::fmod (x, loopLength), beats) / beats);
}
