/*
 * Keeps the single MIDI output device and its identifier behind midiOutLock. The message thread
 * swaps devices while holding the lock. The audio thread only try-locks it before handing on a
 * block, so a swap in progress costs that block instead of stalling audio.
 */
#include "playback/MidiOutputSlot.h"

MidiOutputSlot::MidiOutputSlot() = default;

MidiOutputSlot::~MidiOutputSlot() { openOutputDevice ({}); }

void MidiOutputSlot::openOutputDevice (const juce::String& identifier)
{
    // The new device is opened before the lock is taken, so opening a device never holds off the
    // audio thread.
    auto newDevice = identifier.isNotEmpty() ? opener (identifier) : nullptr;
    std::unique_ptr<MidiOutputDevice> oldDevice;

    {
        const GuardedLock::ScopedLock sl (midiOutLock);

        // The device being left gets all-notes-off first, so none of its notes keep sounding.
        if (device != nullptr)
            for (int channel = 1; channel <= 16; ++channel)
                device->sendMessageNow (juce::MidiMessage::allNotesOff (channel));

        midiOutDeviceId = newDevice != nullptr ? identifier : juce::String();
        // oldDevice lives until the end of the function, so the previous device is destroyed after
        // the lock is released.
        oldDevice = std::exchange (device, std::move (newDevice));
    }
}

juce::String MidiOutputSlot::getDeviceId() const
{
    const GuardedLock::ScopedLock sl (midiOutLock);
    return midiOutDeviceId;
}

void MidiOutputSlot::deliver (const juce::MidiBuffer& block, double sampleRate)
{
    if (block.isEmpty())
        return;

    const GuardedLock::ScopedTryLock stl (midiOutLock);

    if (! stl.isLocked() || device == nullptr)
        return;

    device->sendBlockOfMessages (block, juce::Time::getMillisecondCounter() + 1.0, sampleRate);
}

void MidiOutputSlot::setDeviceOpener (MidiDeviceOpener newOpener)
{
    opener = std::move (newOpener);
}
