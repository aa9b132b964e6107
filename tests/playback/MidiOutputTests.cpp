/*
 * Tests the processor's MIDI output slot. It covers switching between devices from an injected
 * opener and the built-in sounds. It checks the timing handed to a device with each block. It also
 * checks that standalone playback into the built-in synth leaves the callback's MIDI buffer alone.
 * LoggingDevice writes immediate sends and its own destruction into a shared log, which shows the
 * order of shutdown messages and closing.
 */
#include "helpers/PlaybackHarness.h"

#include <gtest/gtest.h>

namespace
{
/** Logs what each device is sent immediately, and when it is closed. */
struct LoggingDevice final : MidiOutputDevice
{
    LoggingDevice (juce::String nameToUse, juce::StringArray& logToUse)
        : name (nameToUse)
        , log (logToUse)
    {
    }
    // Logging on destruction shows when the slot releases a device.
    ~LoggingDevice() override { log.add (name + " closed"); }

    void sendMessageNow (const juce::MidiMessage& m) override
    {
        // Each entry names the device, the message kind and the channel, e.g. "first off 1".
        log.add (name + (m.isAllNotesOff() ? " off " : " other ") + juce::String (m.getChannel()));
    }

    void sendBlockOfMessages (const juce::MidiBuffer&, double, double) override {}

    juce::String name;
    juce::StringArray& log;
};
} // namespace

TEST (MidiOutput, SelectingDevicesAndSounds)
{
    juce::StringArray log; // outlives the processor, whose devices log their closing
    ChordsProcessor processor;
    processor.getMidiOutputSlot().setDeviceOpener (
        [&] (const juce::String& id) -> std::unique_ptr<MidiOutputDevice>
        {
            // A null device models an output that cannot be opened.
            if (id == "missing")
                return nullptr;

            return std::make_unique<LoggingDevice> (id, log);
        });

    processor.setOutput ("first");
    EXPECT_EQ (processor.getOutput(), "first");
    EXPECT_FALSE (processor.useBuiltInSynth.load());
    // Opening a device sends nothing to it.
    EXPECT_TRUE (log.isEmpty());

    processor.setOutput ("second");
    EXPECT_EQ (processor.getOutput(), "second");

    // Leaving a device sends it all-notes-off on each of the 16 channels before it is destroyed.
    juce::StringArray expected;
    for (int channel = 1; channel <= 16; ++channel)
        expected.add ("first off " + juce::String (channel));
    expected.add ("first closed");
    EXPECT_EQ (log, expected);

    log.clear();
    processor.setOutput ("synth:organ");
    // Switching to a built-in sound releases "second" the same way: 16 all-notes-off entries, then
    // its closing.
    EXPECT_EQ (log.size(), 17);
    EXPECT_EQ (log[16], "second closed");
    EXPECT_EQ (processor.getOutput(), "synth:organ");
    EXPECT_TRUE (processor.useBuiltInSynth.load());
    EXPECT_EQ (processor.soundIndex.load(), 6);

    // A failed open leaves no output and turns the built-in synth off.
    processor.setOutput ("missing");
    EXPECT_FALSE (processor.useBuiltInSynth.load());
    EXPECT_EQ (processor.getOutput(), "");

    processor.setOutput ("Synth:Organ");
    EXPECT_FALSE (processor.useBuiltInSynth.load()) << "sound ids are case-sensitive";
    // A sound index with no name still reports plain "synth".
    processor.soundIndex = 42;
    processor.useBuiltInSynth = true;
    EXPECT_EQ (processor.getOutput(), "synth");
}

TEST (MidiOutput, EventsAreTimedFromOneMillisecondAhead)
{
    PlaybackHarness h (960, 48000.0);
    h.processor.setPlaying (true);
    h.run (960);

    const auto before = juce::Time::getMillisecondCounter();
    h.processor.jumpToChord (1);
    h.processBlock (960);
    const auto after = juce::Time::getMillisecondCounter();

    // The start time is the millisecond counter plus 1 ms, so it lies between the readings before
    // and after the block, each plus 1.
    EXPECT_GE (h.device->lastStartMs, before + 1.0);
    EXPECT_LE (h.device->lastStartMs, after + 1.0);
    EXPECT_EQ (h.device->lastSampleRate, 48000.0);

    // Sample 480 at 48 kHz is delivered 10 ms after the block's start time.
    juce::MidiBuffer block;
    block.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 90), 480);
    struct TimingDevice final : MidiOutputDevice
    {
        void sendMessageNow (const juce::MidiMessage&) override {}
        void sendBlockOfMessages (const juce::MidiBuffer& b, double startMs, double rate) override
        {
            for (const auto m : b)
                deliveryMs = startMs + m.samplePosition * 1000.0 / rate;
            start = startMs;
        }
        double deliveryMs = 0.0, start = 0.0;
    };

    MidiOutputSlot slot;
    TimingDevice* timing = nullptr;
    slot.setDeviceOpener (
        [&] (const juce::String&)
        {
            auto device = std::make_unique<TimingDevice>();
            timing = device.get();
            return device;
        });
    // The opener must have run here, or timing stays null and the assertion below fails.
    slot.openOutputDevice ("timing");
    slot.deliver (block, 48000.0);
    ASSERT_NE (timing, nullptr);
    EXPECT_DOUBLE_EQ (timing->deliveryMs - timing->start, 10.0);
}

TEST (MidiOutput, StandaloneLeavesTheCallbacksMidiAlone)
{
    PlaybackHarness h;
    h.processor.setOutput ("synth");
    h.processor.setPlaying (true);
    h.midi.addEvent (juce::MidiMessage::noteOn (3, 40, (juce::uint8) 10), 7);
    h.buffer.clear();
    // In standalone mode, the incoming note-on in the callback's buffer must be the only event
    // left afterwards.
    h.processor.processBlock (h.buffer, h.midi);

    ASSERT_EQ (h.midi.getNumEvents(), 1);
    EXPECT_EQ ((*h.midi.begin()).getMessage().getNoteNumber(), 40);
}
