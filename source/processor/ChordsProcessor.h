#pragma once

#include "playback/HostTransport.h"
#include "playback/Metronome.h"
#include "playback/MidiOutputSlot.h"
#include "processor/GuardedLock.h"
#include "sound/SynthEngine.h"
#include "theory/Chord.h"
#include "theory/Roller.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <atomic>
#include <deque>

/** The processor: owns the settings, the series with its pins and history, and the hand-off
    between the message thread (editor, 50 ms timer) and the audio thread.

    Settings and state are public because the editor reads and stores them directly; members the
    audio thread touches are atomics, the rest belong to the message thread. */
class ChordsProcessor : public juce::AudioProcessor, public juce::Timer
{
public:
    static constexpr int maxSeriesLength = 8;
    static constexpr int maxHistoryChords = 1000;

    ChordsProcessor();
    ~ChordsProcessor() override;

    //==============================================================================
    // Series operations (message thread)

    /** Draws a new series, keeping pinned positions; queued to the next chord change when playing. */
    void roll();

    /** One chord from the current chord settings. */
    Chord makeRandomChord();

    /** Changes the number of chords (clamped to 1..8); shortened chords come back when growing. */
    void setSeriesLength (int n);

    /** Makes history entry `index` (0 = newest) the series; out-of-range indices are ignored. */
    void recallHistory (int index);

    /** Flips the pin of a position 0..7; pinning the sounding chord keeps it through a queued change. */
    void togglePin (int position);

    /** Undoes a change that has not sounded yet; returns whether one was queued. */
    bool revertQueuedRoll();

    void setPlaying (bool shouldPlay);
    void setAutoRoll (bool shouldAutoRoll);

    /** Asks the audio thread to start chord `index` at its next block (free-running only). */
    void jumpToChord (int index);

    /** Voices the series and publishes it to the audio thread. */
    void revoice();

    /** The output as one string: a sound id, a MIDI device identifier, or empty. */
    juce::String getOutput() const;

    /** Selects a built-in sound by id, or any other text as a MIDI device (standalone) or MIDI to
        the host (hosted). */
    void setOutput (const juce::String& outputId);

    /** Opens the MIDI output device (empty: close it). */
    void openOutputDevice (const juce::String& identifier);

    /** The device side of the output, for tests that plug in a recording device. */
    MidiOutputSlot& getMidiOutputSlot() noexcept { return midiOut; }

    /** Standalone or Undefined wrapper: free-running transport, built-in sound by default. */
    bool isStandalone() const noexcept;

    /** The "--pose" command-line value, or empty. */
    static juce::String getPoseArgument();

    /** Sets up one of the six demonstration states and rolls; empty does nothing. */
    void applyPose (const juce::String& name);

    /** Performs an automatic roll requested by the audio thread. Every 50 ms. */
    void timerCallback() override;

    //==============================================================================
    // juce::AudioProcessor

    const juce::String getName() const override;
    bool acceptsMidi() const override { return true; }
    bool producesMidi() const override { return true; }
    bool isMidiEffect() const override { return false; }
    double getTailLengthSeconds() const override { return 0.0; }
    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram (int) override {}
    const juce::String getProgramName (int) override { return {}; }
    void changeProgramName (int, const juce::String&) override {}
    bool hasEditor() const override { return true; }
    juce::AudioProcessorEditor* createEditor() override;
    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;

    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;

    void prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock) override;
    void releaseResources() override {}
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
    using juce::AudioProcessor::processBlock;

    /** Audio thread: takes a newly voiced progression if one is waiting and the lock is free. */
    bool applyPendingProgression();

    //==============================================================================
    // Chord settings (message thread; used by the next roll)
    int seriesLength = 4;
    bool useSevenths = false;
    bool simplify = true;
    bool sus = false;
    bool ninths = false;
    bool keyLock = false;
    int keyScale = 0;
    int keyIndex = 0;

    // Settings the audio thread or the editor's timer read
    std::atomic<float> bpm { 90.0f };
    std::atomic<int> barsPerChord { 1 };
    std::atomic<int> octaves { 2 };
    std::atomic<bool> smoothVoicing { false };
    std::atomic<bool> openVoicing { false };
    std::atomic<bool> bassNote { false };
    std::atomic<bool> earMode { false };
    std::atomic<bool> metronome { false };
    std::atomic<float> clickVol { 0.0f };
    std::atomic<bool> autoRoll { false };
    std::atomic<int> autoRollLoops { 2 };
    std::atomic<float> synthVol { 0.0f };
    std::atomic<int> noteVelocity { 91 };
    std::atomic<bool> useBuiltInSynth { true };
    std::atomic<int> soundIndex { 0 };

    //==============================================================================
    // Progression state (message thread)
    ChordSeries series;
    std::array<bool, maxSeriesLength> pinned {};
    std::deque<ChordSeries> history;
    ChordSeries trimmedChords;
    ChordSeries soundingSeries;
    juce::Random random;

    int seriesVersion = 0;
    bool autoRollInProgress = false;
    bool queuedRollIsAuto = false;

    // Flags, requests and published play state
    std::atomic<int> rollCount { 0 };
    std::atomic<bool> playing { false };
    std::atomic<bool> rollQueued { false };
    std::atomic<bool> autoRollRequested { false };
    std::atomic<int> currentChordIndex { -1 };
    std::atomic<float> chordProgress { 0.0f };
    std::atomic<int> jumpRequest { -1 };
    std::atomic<bool> freeze { false };
    std::atomic<bool> panicRequested { false };
    std::atomic<juce::uint64> soundingMaskLow { 0 };
    std::atomic<juce::uint64> soundingMaskHigh { 0 };
    std::atomic<float> outputPeak { 0.0f };

    // Voicing hand-off: written under pendingLock by revoice, taken by the audio thread
    VoicedProgression pendingProgression;
    GuardedLock pendingLock;
    std::atomic<bool> pendingSwap { false };

private:
    void snapshotSoundingSeries();
    void trimHistory();
    void pushHistory (const ChordSeries& entry);
    RollOptions currentRollOptions() const;

    // Audio thread
    void sendAllNotesOff (int offset);
    void triggerChord (int offset);
    void sendAllNotesOffController();
    void scheduleFreeRunning (int numSamples, int beatsPerChord, double tempo);
    void scheduleHostSynced (int numSamples, int beatsPerChord, double quarterNotes);
    void requestAutoRollIfDue();

    VoicedProgression playingProgression;
    int chordIndex = 0;
    juce::int64 samplesIntoChord = 0;
    juce::int64 samplesIntoBeat = 0;
    int loopCount = 0;
    bool wasPlaying = false;
    bool forceRetrigger = false;
    HostTransportReader hostTransport { wrapperType == wrapperType_LV2 };
    std::array<int, VoicedChord::maxNotes> soundingNotes {};
    int numSoundingNotes = 0;
    juce::MidiBuffer blockMidi;

    Metronome click;
    SynthEngine synth;
    MidiOutputSlot midiOut;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ChordsProcessor)
};
