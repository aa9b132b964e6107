// A JACK client that plays the host's part around a plug-in running in another JACK client: it is
// the timebase master (4/4 at a given tempo), rolls the transport, records the MIDI arriving on
// its input with the transport frame of every event, then stops the transport and records the
// stop's messages too.
//
// Usage: dorvan_jack_probe SOURCE_PORT OUT_FILE BPM BARS [START_BEAT]
// Output lines: "# rate R bpm B start S end E" once (E: the first frame after the roll), then "FRAME ROLLING STATUS DATA1 DATA2" per event.

#include <jack/jack.h>
#include <jack/midiport.h>
#include <jack/transport.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>

namespace
{
// One MIDI message captured on JACK's thread: its transport frame, whether the transport rolled in
// that block, and up to three bytes, with missing bytes zero-filled.
struct Event
{
    jack_nframes_t frame;
    bool rolling;
    std::array<unsigned char, 3> bytes;
};

// Fixed capacity, so the process callback never allocates; messages beyond this count are dropped.
constexpr size_t maxEvents = 20000;

// State shared by main and JACK's process and timebase callbacks; main reads the event list only
// after deactivating the client.
struct Probe
{
    jack_client_t* client = nullptr;
    jack_port_t* input = nullptr;
    double bpm = 120.0;
    std::array<Event, maxEvents> events {};
    std::atomic<size_t> numEvents { 0 };
    // The frame just past the last rolling block that process saw; main waits for it to reach
    // endFrame and writes it as the run's end.
    std::atomic<jack_nframes_t> lastRollingFrame { 0 };
    std::atomic<bool> hasRolled { false };
};

// Runs on JACK's thread: only copies into the preallocated event list.
int process (jack_nframes_t numFrames, void* arg)
{
    auto& probe = *static_cast<Probe*> (arg);
    jack_position_t position;
    // The transport is queried once per block, so every event in the block shares this state and
    // base frame.
    const auto rolling = jack_transport_query (probe.client, &position) == JackTransportRolling;

    if (rolling)
    {
        probe.hasRolled = true;
        // A block starting at frame 48000 with 256 frames stores 48256, the first frame not yet
        // processed.
        probe.lastRollingFrame = position.frame + numFrames;
    }

    auto* buffer = jack_port_get_buffer (probe.input, numFrames);
    const auto count = jack_midi_get_event_count (buffer);

    for (uint32_t i = 0; i < count; ++i)
    {
        jack_midi_event_t event;

        // Events that cannot be read or carry no bytes are skipped.
        if (jack_midi_event_get (&event, buffer, i) != 0 || event.size == 0)
            continue;

        // Only this callback writes numEvents, so a plain load then store is enough; storing index
        // + 1 after the slot is filled makes the event count only once it is complete.
        const auto index = probe.numEvents.load();

        // Once the list is full, the rest of this block and every later block are dropped.
        if (index >= maxEvents)
            break;

        auto& stored = probe.events[index];
        // event.time is the offset inside the block, so adding the block's frame gives a transport
        // frame.
        stored.frame = position.frame + event.time;
        stored.rolling = rolling;
        // Shorter messages are padded with 0 and longer ones keep only their first three bytes.
        stored.bytes = { event.buffer[0], event.size > 1 ? event.buffer[1] : (unsigned char) 0,
                         event.size > 2 ? event.buffer[2] : (unsigned char) 0 };
        probe.numEvents = index + 1;
    }

    return 0;
}

// 4/4 bars, beats and ticks from the frame, as any sequencer acting as timebase master reports them.
void timebase (jack_transport_state_t, jack_nframes_t, jack_position_t* position, int, void* arg)
{
    const auto& probe = *static_cast<Probe*> (arg);
    constexpr double ticksPerBeat = 1920.0;
    // At 120 bpm and 48000 Hz, frame 108000 gives 4.5 beats: bar index 1, beatInBar 0.5, so bar 2,
    // beat 1, tick 960 and bar_start_tick 7680.
    const auto beats = position->frame * probe.bpm / (60.0 * position->frame_rate);
    const auto barIndex = std::floor (beats / 4.0);
    const auto beatInBar = beats - barIndex * 4.0;

    // Only the bar-beat-tick fields are marked valid.
    position->valid = JackPositionBBT;
    position->bar = (int32_t) barIndex + 1;
    position->beat = (int32_t) beatInBar + 1;
    position->tick = (int32_t) ((beatInBar - std::floor (beatInBar)) * ticksPerBeat);
    position->bar_start_tick = barIndex * 4.0 * ticksPerBeat;
    position->beats_per_bar = 4.0f;
    position->beat_type = 4.0f;
    position->ticks_per_beat = ticksPerBeat;
    position->beats_per_minute = probe.bpm;
}

// Polls every 10 ms and returns false once the deadline has passed; a condition already true
// returns at once.
bool waitFor (const std::function<bool()>& condition, double seconds)
{
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::duration<double> (seconds);

    while (! condition())
    {
        if (std::chrono::steady_clock::now() > deadline)
            return false;

        std::this_thread::sleep_for (std::chrono::milliseconds (10));
    }

    return true;
}

// Returns exit status 1 so main can end with return fail (...).
int fail (const char* message)
{
    std::fprintf (stderr, "dorvan_jack_probe: %s\n", message);
    return 1;
}
} // namespace

int main (int argc, char** argv)
{
    if (argc < 5)
        return fail ("usage: dorvan_jack_probe SOURCE_PORT OUT_FILE BPM BARS [START_BEAT]");

    const std::string sourcePort = argv[1];
    const std::string outFile = argv[2];
    // Static storage keeps the large event array off main's stack.
    static Probe probe;
    probe.bpm = std::atof (argv[3]);
    const auto bars = std::atof (argv[4]);
    const auto startBeat = argc > 5 ? std::atof (argv[5]) : 0.0;

    jack_status_t status;
    // JackNoStartServer makes the open fail when no server is running instead of starting one.
    probe.client = jack_client_open ("dorvan_probe", JackNoStartServer, &status);

    if (probe.client == nullptr)
        return fail ("no JACK server");

    probe.input =
        jack_port_register (probe.client, "midi_in", JACK_DEFAULT_MIDI_TYPE, JackPortIsInput, 0);
    // The callback is registered before activation, so it is in place from the first processed
    // block.
    jack_set_process_callback (probe.client, process, &probe);

    if (probe.input == nullptr || jack_activate (probe.client) != 0)
        return fail ("cannot activate the client");

    // A conditional value of 0 takes over the timebase even if another client already holds it.
    if (jack_set_timebase_callback (probe.client, 0, timebase, &probe) != 0)
        return fail ("cannot become timebase master");

    const auto rate = (double) jack_get_sample_rate (probe.client);
    const auto framesPerBeat = rate * 60.0 / probe.bpm;
    // At 120 bpm and 48000 Hz a beat is 24000 frames; START_BEAT 2 gives startFrame 48000 and BARS
    // 1 gives endFrame 48000 + 96000 = 144000.
    const auto startFrame = (jack_nframes_t) std::lround (startBeat * framesPerBeat);
    const auto endFrame = startFrame + (jack_nframes_t) std::lround (bars * 4.0 * framesPerBeat);

    // Connecting is retried for up to 10 seconds, so the source port may appear after the probe
    // starts.
    const auto connected = waitFor (
        [&] {
            return jack_connect (probe.client, sourcePort.c_str(), jack_port_name (probe.input))
                   == 0;
        },
        10.0);

    if (! connected)
        return fail ("cannot connect the source port");

    // Stopping and locating first makes the roll begin at startFrame; the wait's result is not
    // checked, so after 5 seconds the run continues anyway.
    jack_transport_stop (probe.client);
    jack_transport_locate (probe.client, startFrame);
    waitFor (
        [&]
        {
            jack_position_t position;
            return jack_transport_query (probe.client, &position) == JackTransportStopped
                   && position.frame == startFrame;
        },
        5.0);

    jack_transport_start (probe.client);
    // The time the roll itself takes plus 10 seconds of slack.
    const auto seconds = (endFrame - startFrame) / rate + 10.0;

    // Blocks end on block boundaries, so the reported last rolling frame can go past endFrame.
    if (! waitFor ([&] { return probe.lastRollingFrame.load() >= endFrame; }, seconds))
        return fail ("the transport did not roll");

    jack_transport_stop (probe.client);
    waitFor (
        [&]
        {
            jack_position_t position;
            return jack_transport_query (probe.client, &position) == JackTransportStopped;
        },
        5.0);
    // Gives messages sent in answer to the stop time to arrive and be recorded before the client
    // is deactivated.
    std::this_thread::sleep_for (std::chrono::milliseconds (300));

    // After deactivation process no longer runs, so main reads the event list without racing it.
    jack_deactivate (probe.client);
    jack_client_close (probe.client);

    auto* file = std::fopen (outFile.c_str(), "w");

    if (file == nullptr)
        return fail ("cannot write the output file");

    // The end written is the last rolling frame actually reached, which may exceed endFrame.
    std::fprintf (file, "# rate %.0f bpm %.6f start %u end %u\n", rate, probe.bpm, startFrame,
                  probe.lastRollingFrame.load());

    for (size_t i = 0; i < probe.numEvents.load(); ++i)
    {
        const auto& event = probe.events[i];
        // One line per event: frame, rolling as 1 or 0, then the three bytes as decimal numbers.
        std::fprintf (file, "%u %d %d %d %d\n", event.frame, event.rolling ? 1 : 0, event.bytes[0],
                      event.bytes[1], event.bytes[2]);
    }

    std::fclose (file);
    return 0;
}
