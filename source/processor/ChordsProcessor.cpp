/*
 * Sets up the processor and provides its message-thread controls. The constructor picks the
 * built-in synth when standalone, rolls a first series and starts the 50 ms timer. That timer
 * carries out the auto-rolls the audio thread requests. Stopping playback or switching off
 * auto-roll cancels an outstanding request and reverts a queued roll that has not sounded yet. The
 * output setting switches between a built-in sound and a MIDI device.
 */
#include "processor/ChordsProcessor.h"

#include "ProjectInfo.h"
#include "editor/ChordsEditor.h"
#include "sound/PianoSamples.h"
#include "sound/SoundTable.h"

ChordsProcessor::ChordsProcessor()
    : juce::AudioProcessor (
        BusesProperties().withOutput ("Output", juce::AudioChannelSet::stereo(), true))
{
    useBuiltInSynth = isStandalone();
    roll();
    startTimer (50);

    // Poses apply only in the real standalone app, not under the Undefined wrapper.
    if (wrapperType == wrapperType_Standalone)
        applyPose (getPoseArgument());
}

ChordsProcessor::~ChordsProcessor() { stopTimer(); }

bool ChordsProcessor::isStandalone() const noexcept
{
    return wrapperType == wrapperType_Standalone || wrapperType == wrapperType_Undefined;
}

const juce::String ChordsProcessor::getName() const { return ProjectInfo::productName; }

juce::AudioProcessorEditor* ChordsProcessor::createEditor() { return new ChordsEditor (*this); }

bool ChordsProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    const auto& output = layouts.getMainOutputChannelSet();
    return output == juce::AudioChannelSet::mono() || output == juce::AudioChannelSet::stereo();
}

void ChordsProcessor::setPlaying (bool shouldPlay)
{
    playing = shouldPlay;

    if (shouldPlay)
        return;

    autoRollRequested = false;

    if (rollQueued)
        revertQueuedRoll();
}

void ChordsProcessor::setAutoRoll (bool shouldAutoRoll)
{
    autoRoll = shouldAutoRoll;

    if (shouldAutoRoll)
        return;

    autoRollRequested = false;

    // Only an automatic roll is reverted here. A roll the user queued stays queued.
    if (rollQueued && queuedRollIsAuto)
        revertQueuedRoll();
}

void ChordsProcessor::jumpToChord (int index) { jumpRequest = index; }

void ChordsProcessor::timerCallback()
{
    if (autoRollRequested.exchange (false) && playing)
    {
        // autoRollInProgress is set only for the duration of roll(), marking this roll as
        // automatic.
        autoRollInProgress = true;
        roll();
        autoRollInProgress = false;
    }
}

juce::String ChordsProcessor::getOutput() const
{
    if (useBuiltInSynth)
        return soundIdForIndex (soundIndex);

    return midiOut.getDeviceId();
}

void ChordsProcessor::setOutput (const juce::String& outputId)
{
    const auto index = soundIndexForId (outputId);

    // Unknown ids mean MIDI. When hosted, no device is opened because the MIDI goes to the host.
    if (index < 0)
    {
        useBuiltInSynth = false;
        openOutputDevice (isStandalone() ? outputId : juce::String());
        return;
    }

    soundIndex = index;
    useBuiltInSynth = true;
    openOutputDevice ({});

    if (index == pianoSoundIndex)
        pianoSamples();
}

void ChordsProcessor::openOutputDevice (const juce::String& identifier)
{
    midiOut.openOutputDevice (identifier);
}
