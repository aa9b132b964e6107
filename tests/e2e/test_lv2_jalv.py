"""The LV2 build in jalv on a JACK dummy server, with a saved state loaded by jalv, the transport
rolled by dorvan_jack_probe (timebase master, 4/4 at 120 bpm, from the middle of a bar) and the
plug-in's MIDI captured.

It proves that the bundle loads in a host that is not ours, that the host restores its state, and
that the chords follow the host's bar lines on MIDI channel 1, offs before ons, ending with
controller 123 when the transport stops. jalv sends its position only when the transport changes,
and without a beat count: the plug-in carries it forward between messages and reads the beat
from the frame and tempo.

Usage: test_lv2_jalv.py BUNDLE.lv2 PLUGIN_URI PROBE_PROGRAM WORK_DIR"""

import os
import subprocess
import sys

import dorvan_state
import e2e_env
import midi_checks

HERE = os.path.dirname(os.path.abspath(__file__))
CLIENT = "dorvan_lv2"

STATE_TTL = """@prefix lv2: <http://lv2plug.in/ns/lv2core#> .
@prefix pset: <http://lv2plug.in/ns/ext/presets#> .
@prefix state: <http://lv2plug.in/ns/ext/state#> .

<>
    a pset:Preset ;
    lv2:appliesTo <{uri}> ;
    state:state [
        <{uri}:StateString> "{text}"
    ] .
"""


def write_state_dir(path, uri, state_xml):
    """A jalv state folder whose plug-in state is the given ChordsState, as JUCE's LV2 wrapper
    stores it (the text form of the binary envelope)."""
    os.makedirs(path)
    text = dorvan_state.juce_base64_encode(dorvan_state.xml_to_envelope(state_xml))
    with open(os.path.join(path, "state.ttl"), "w") as ttl:
        ttl.write(STATE_TTL.format(uri=uri, text=text))


def test():
    bundle, uri, probe, workdir = sys.argv[1:5]
    bundle, probe = os.path.abspath(bundle), os.path.abspath(probe)
    state_xml = open(os.path.join(HERE, "data", "hosted-state.xml")).read()
    state = dorvan_state.ChordsState(state_xml)

    with e2e_env.Session(workdir) as session:
        session.env["LV2_PATH"] = os.path.dirname(bundle)
        state_dir = os.path.join(session.workdir, "state")
        write_state_dir(state_dir, uri, state_xml)
        session.start_jack()

        # jalv reads commands from its standard input and quits at its end: keep it open.
        jalv = session.start(["jalv", "-x", "-n", CLIENT, "-l", state_dir, uri], "jalv",
                             stdin=subprocess.PIPE)
        e2e_env.wait_until(lambda: jalv.poll() is not None or CLIENT + ":out" in session.jack_ports(),
                           60, "jalv's MIDI output port")
        assert jalv.poll() is None, "jalv exited:\n" + session.log_text(jalv)
        ports = session.jack_ports()
        for port in ("audio_out_1", "audio_out_2", "out"):
            assert "%s:%s" % (CLIENT, port) in ports, "jalv shows no port " + port

        events = os.path.join(session.workdir, "lv2-events.txt")
        session.run([probe, CLIENT + ":out", events, "120", "4", "2.5"], timeout=60)
        log = midi_checks.EventLog(events)
        report = midi_checks.check_hosted_midi(log, state)
        e2e_env.log("LV2 in jalv at 120 bpm from beat 2.5: %d chord changes on bar lines, timing "
                    "errors %s samples; first chord %s"
                    % (report["changes"], report["errors"], state.symbols()[report["first chord"]]))
        jalv.stdin.close()


if __name__ == "__main__":
    e2e_env.main(test)
