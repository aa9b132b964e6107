"""The VST3 build in a host made of JUCE's hosting classes: a saved state goes in, the transport
rolls from mid-bar positions at two tempos, and the MIDI that comes out must follow the bar lines.

Usage: test_vst3_host.py HOST_PROGRAM PLUGIN.vst3 WORK_DIR"""

import os
import sys

import dorvan_state
import e2e_env
import midi_checks

HERE = os.path.dirname(os.path.abspath(__file__))

# (tempo, bars rolled, start position in beats): a whole number of samples per beat, and one that
# is not, starting in the last chord of the series.
RUNS = [(120.0, 9.0, 2.5), (97.3, 6.3, 13.7)]


def test():
    host, plugin, workdir = (os.path.abspath(a) for a in sys.argv[1:4])
    state_path = os.path.join(HERE, "data", "hosted-state.xml")
    state = dorvan_state.ChordsState(open(state_path).read())

    with e2e_env.Session(workdir) as session:
        for bpm, bars, start_beat in RUNS:
            events = os.path.join(session.workdir, "vst3-%g.txt" % bpm)
            session.run([host, plugin, state_path, events, str(bpm), str(bars), str(start_beat)],
                        timeout=120)
            report = midi_checks.check_hosted_midi(midi_checks.EventLog(events), state)
            e2e_env.log("VST3 at %g bpm from beat %g: %d chord changes on bar lines, timing "
                        "errors %s samples; first chord %s"
                        % (bpm, start_beat, report["changes"], [round(e, 2) for e in report["errors"]],
                           state.symbols()[report["first chord"]]))

            saved = dorvan_state.ChordsState(open(events[:-4] + ".state.xml").read())
            assert saved.chords == state.chords and saved.velocity == state.velocity, \
                "the state the plug-in reports differs from the one it was given"


if __name__ == "__main__":
    e2e_env.main(test)
