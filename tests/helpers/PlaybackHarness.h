/*
 * Drives a ChordsProcessor block by block into a RecordingMidiDevice and queries what it captured.
 * The constructor installs a device opener that builds the recorder around the harness's own
 * position, so events are stamped on the harness timeline. run and processBlock advance that
 * position after each block. noteOns, chordStarts and notesAt all read device->events through
 * filter, and device is set only when the processor calls the opener.
 */
#pragma once

#include "helpers/RecordingMidiDevice.h"
#include "processor/ChordsProcessor.h"

#include <functional>

/** A processor playing blocks into a recording MIDI device, with a timeline in samples. */
struct PlaybackHarness
{
    explicit PlaybackHarness (int blockSizeToUse = 512, double sampleRateToUse = 44100.0)
        : blockSize (blockSizeToUse)
        , buffer (2, blockSizeToUse)
    {
        /* The lambda captures this and the recorder keeps a reference to position, so the harness
           must stay at its address for its whole life. */
        processor.getMidiOutputSlot().setDeviceOpener (
            [this] (const juce::String&)
            {
                auto recorder = std::make_unique<RecordingMidiDevice> (position);
                device = recorder.get();
                return recorder;
            });
        processor.setOutput ("recorder");
        processor.setRateAndBufferSizeDetails (sampleRateToUse, blockSizeToUse);
        processor.prepareToPlay (sampleRateToUse, blockSizeToUse);
        /* Reserves room up front so the per-block clear and the processor's writes need not grow
           the buffer during playback. */
        midi.ensureSize (4096);
    }

    /** Plays blocks until `samples` more have passed; `beforeBlock` runs before each block. */
    void run (juce::int64 samples, const std::function<void()>& beforeBlock = {})
    {
        const auto end = position + samples;

        while (position < end)
        {
            if (beforeBlock)
                beforeBlock();

            /* The last block is shortened to land exactly on end, e.g. 1200 samples with a block
               size of 512 plays 512, 512 and then 176. */
            processBlock ((int) juce::jmin ((juce::int64) blockSize, end - position));
        }
    }

    void processBlock (int numSamples)
    {
        /* avoidReallocating is true, so any size up to the allocated one reuses the storage, and
           stale samples are kept because clearExtraSpace is false. */
        buffer.setSize (2, numSamples, false, false, true);
        midi.clear();
        processor.processBlock (buffer, midi);
        position += numSamples;
    }

    std::vector<CapturedEvent> noteOns() const
    {
        return filter ([] (auto& e) { return e.isNoteOn(); });
    }

    /** Samples at which a chord started (the first note-on of each group). */
    std::vector<juce::int64> chordStarts() const
    {
        std::vector<juce::int64> starts;

        /* Relies on note-ons arriving in sample order: a chord's notes share one sample, so only
           the first of each run of equal samples is kept. */
        for (const auto& e : noteOns())
            if (starts.empty() || starts.back() != e.sample)
                starts.push_back (e.sample);

        return starts;
    }

    /** Note numbers switched on at a sample. */
    std::vector<int> notesAt (juce::int64 sample) const
    {
        std::vector<int> notes;

        for (const auto& e : noteOns())
            if (e.sample == sample)
                notes.push_back (e.data1);

        return notes;
    }

    std::vector<CapturedEvent> filter (const std::function<bool (const CapturedEvent&)>& keep) const
    {
        std::vector<CapturedEvent> result;

        for (const auto& e : device->events)
            if (keep (e))
                result.push_back (e);

        return result;
    }

    static std::vector<int> notesOf (const VoicedChord& chord)
    {
        /* Only the first count entries of notes belong to the chord. */
        return { chord.notes.begin(), chord.notes.begin() + chord.count };
    }

    ChordsProcessor processor;
    RecordingMidiDevice* device = nullptr;
    juce::int64 position = 0;
    int blockSize;
    juce::AudioBuffer<float> buffer;
    juce::MidiBuffer midi;
};
