"""Checks on the MIDI a hosted plug-in sent while a host rolled its transport.

The event files come from dorvan_jack_probe and dorvan_vst3_host: a header
"# rate R bpm B start S end E" (E: the first frame after the roll) and one line "FRAME ROLLING STATUS DATA1 DATA2" per message, FRAME being
the host's transport position of the message in samples."""

import math

NOTE_OFF, NOTE_ON, CONTROLLER = 0x80, 0x90, 0xB0
ALL_NOTES_OFF = 123


class EventLog:
    def __init__(self, path):
        self.events = []
        with open(path) as lines:
            for line in lines:
                fields = line.split()
                if not fields:
                    continue
                if fields[0] == "#":
                    header = dict(zip(fields[1::2], fields[2::2]))
                    self.rate = float(header["rate"])
                    self.bpm = float(header["bpm"])
                    self.start = int(header["start"])
                    self.end = int(header["end"])
                    continue
                frame, rolling, status, data1, data2 = (int(f) for f in fields)
                self.events.append((frame, rolling == 1, status, data1, data2))


class MidiCheckError(AssertionError):
    pass


def _require(condition, message):
    if not condition:
        raise MidiCheckError(message)


def _groups(events):
    """Events split into runs that share one frame, in the order they were sent."""
    groups = []
    for event in events:
        if groups and groups[-1][0][0] == event[0]:
            groups[-1].append(event)
        else:
            groups.append([event])
    return groups


def check_hosted_midi(log, state):
    """Checks the stream against the saved series and the host's bar lines.

    Every message is on channel 1; at every chord start the sounding notes are switched off before
    the new chord's notes go on; the notes are the voicing of the series; a stop ends with
    note-offs for everything sounding, then controller 123; the chords start on the host's bar
    lines, within a sample. Returns a report of what was measured."""
    voiced = state.voiced_notes()
    frames_per_beat = log.rate * 60.0 / log.bpm
    beats_per_chord = 4 * state.bars_per_chord
    _require(log.events, "the plug-in sent no MIDI")

    for frame, _, status, data1, data2 in log.events:
        _require(status & 0x0F == 0, "message 0x%02x at %d is not on channel 1" % (status, frame))
        _require(
            status & 0xF0 in (NOTE_OFF, NOTE_ON) or (status == CONTROLLER and data1 == ALL_NOTES_OFF),
            "unexpected message %02x %d %d at %d" % (status, data1, data2, frame),
        )

    sounding = []
    onsets = []
    stops = []
    for group in _groups(log.events):
        frame = group[0][0]
        is_on = [e[2] & 0xF0 == NOTE_ON and e[4] > 0 for e in group]

        if any(is_on):
            first_on = is_on.index(True)
            _require(all(is_on[first_on:]), "at %d a note-off or controller follows a note-on" % frame)
            offs = [e[3] for e in group[:first_on] if e[2] != CONTROLLER]
            _require(sorted(offs) == sorted(sounding),
                     "at %d the notes switched off %s are not the sounding %s" % (frame, offs, sounding))
            velocities = {e[4] for e in group[first_on:]}
            _require(velocities == {state.velocity}, "velocities %s at %d" % (velocities, frame))
            sounding = [e[3] for e in group[first_on:]]
            onsets.append((frame, group[0][1], list(sounding)))
            continue

        for position, event in enumerate(group):
            if event[2] == CONTROLLER:
                _require(not sounding and position == len(group) - 1,
                         "controller 123 at %d comes before the note-offs" % frame)
                stops.append(frame)
            else:
                _require(event[3] in sounding, "note-off %d at %d for a note not sounding" % (event[3], frame))
                sounding.remove(event[3])

    _require(onsets, "no chord was played")
    _require(stops and not sounding, "the stop did not switch every note off with controller 123")

    first_frame, _, first_notes = onsets[0]
    _require(first_frame == log.start, "the first chord started at %d, not at the roll's start %d"
             % (first_frame, log.start))

    def chord_at(frame):
        beat = frame / frames_per_beat
        return int(math.floor(beat / beats_per_chord + 1e-6)) % len(voiced)

    def expect_notes(frame, notes):
        index = chord_at(frame)
        _require(sorted(notes) == sorted(voiced[index]),
                 "at %d the notes %s are not chord %d %s" % (frame, notes, index, voiced[index]))
        return index

    report = {"first chord": expect_notes(first_frame, first_notes), "changes": 0, "errors": []}

    rolling_onsets = [o for o in onsets if o[1]]
    first_line = int(math.floor(log.start / frames_per_beat / beats_per_chord)) + 1
    expected = []
    line = first_line
    while True:
        frame = line * beats_per_chord * frames_per_beat
        if frame >= log.end:
            break
        expected.append(frame)
        line += 1

    _require(len(rolling_onsets) == len(expected) + 1,
             "%d chord starts while rolling, expected %d (one per bar line after the first)"
             % (len(rolling_onsets), len(expected) + 1))
    for (frame, _, notes), target in zip(rolling_onsets[1:], expected):
        error = frame - target
        _require(abs(error) <= 1, "chord at %d is %+.1f samples off the bar line %.1f"
                 % (frame, error, target))
        expect_notes(frame, notes)
        report["errors"].append(error)
    report["changes"] = len(expected)
    _require(stops[-1] >= log.end, "controller 123 came before the transport stopped")
    return report
