"""The stand-alone app for real: its own JACK dummy server and X display, a home folder of its own
whose settings file chooses JACK, started with "--pose", recorded with jack_rec and analysed; quit
through its window, then started again to show that the saved state comes back.

Usage: test_standalone.py APP WORK_DIR POSE [--restart-set NAME=VALUE]... [--keys]

  --restart-set  before the restart, sets an attribute of the saved state (e.g. bpm=120.0 or
                 metronome=1); the restarted app must play accordingly
  --keys         after the restart, R rolls a new series that must be heard, Space stops the
                 sound, and the state saved at the end holds the new series

The piano's sharp attack shows each chord change in the sound to a few milliseconds; sounds that
swell in over the previous chord's release only show the bar. With the metronome on, the accented
clicks show the grid to the sample. The restart plays a known series of plain triads, whatever
the pose rolled."""

import argparse
import os
import subprocess
import time

import audio_checks
import dorvan_state
import e2e_env

PORTS = ["%s:out_%d" % (dorvan_state.APP_NAME, i) for i in (1, 2)]
JACK_DEVICE = {"deviceType": "JACK", "audioOutputDeviceName": "system",
               "audioInputDeviceName": "", "audioDeviceRate": "44100.0",
               "audioDeviceBufferSize": "512"}


# Plain triads, each bringing notes its predecessor lacks in any octave range, so that after the
# restart every change is heard the same way on every run.
KNOWN_SERIES = [{"root": root, "quality": quality, "seventh": "0", "ninth": "0", "pinned": "0"}
                for root, quality in (("C", "0"), ("F", "0"), ("G", "0"), ("A", "1"),
                                      ("D", "1"), ("E", "1"), ("Bb", "0"), ("D", "0"))]


class App:
    """One run of the app inside a session: started, found on JACK and X, quit by its window."""

    def __init__(self, session, path, args, name):
        self.session = session
        self.process = session.start([path] + args, name)
        e2e_env.wait_until(self._ready, 90, "the app's audio on JACK and its window")
        self.window = self._find_window()

    def _find_window(self):
        result = self.session.run(["xdotool", "search", "--onlyvisible", "--name",
                                   "^%s$" % dorvan_state.APP_NAME], timeout=20, check=False)
        windows = result.stdout.split()
        return windows[0] if windows else None

    def _ready(self):
        if self.process.poll() is not None:
            raise RuntimeError("the app exited with %d:\n%s"
                               % (self.process.returncode, self.session.log_text(self.process)))
        connections = self.session.jack_ports(connections=True)
        connected = all("%s\n   system:playback_%d" % (port, i + 1) in connections
                        for i, port in enumerate(PORTS))
        return connected and self._find_window() is not None

    def geometry(self):
        """The window's x, y, width and height on the screen."""
        text = self.session.run(["xdotool", "getwindowgeometry", "--shell", self.window],
                                timeout=20).stdout
        values = dict(line.split("=") for line in text.split())
        return tuple(int(values[key]) for key in ("X", "Y", "WIDTH", "HEIGHT"))

    def focus(self):
        """Clicks the title bar: without a window manager that gives the window the keyboard."""
        x, y, width, _ = self.geometry()
        self.session.run(["xdotool", "mousemove", str(x + width // 2), str(y + 8), "click", "1"],
                         timeout=20)

    def key(self, name):
        self.focus()
        self.session.run(["xdotool", "key", name], timeout=20)

    def screenshot(self, path):
        self.session.run(["import", "-window", "root", path], timeout=60)
        deviation = self.session.run(["convert", path, "-format", "%[fx:standard_deviation]",
                                      "info:"], timeout=60).stdout
        assert float(deviation) > 0.01, "the screenshot is blank"

    def quit(self):
        """Alt+F4 is the shortcut of the window's close button, which saves the state and quits."""
        self.key("alt+F4")
        try:
            code = self.process.wait(30)
        except subprocess.TimeoutExpired:
            raise RuntimeError("the app did not quit on its close button's shortcut")
        assert code == 0, "the app exited with %d" % code


def write_jack_settings(session):
    """The wrapper's settings file in the session's home, choosing JACK; returns its path."""
    config = os.path.join(session.env["HOME"], ".config")
    os.makedirs(config)
    settings = os.path.join(config, dorvan_state.SETTINGS_FILE_NAME)
    with open(settings, "w") as file:
        file.write(dorvan_state.settings_xml(JACK_DEVICE))
    return settings


def record(session, name, seconds):
    path = os.path.join(session.workdir, name + ".wav")
    session.run(["jack_rec", "-f", path, "-d", str(seconds), "-b", "16"] + PORTS,
                timeout=seconds + 60)
    return path


def saved_state(settings_path):
    values = dorvan_state.read_settings(settings_path)
    device = values.get("audioSetup")
    assert device is not None and device.get("deviceType") == "JACK", \
        "the settings file lost the JACK device"
    return dorvan_state.ChordsState(dorvan_state.filter_state_from_settings(settings_path))


def check_sound(path, state, what):
    report = audio_checks.check_recording(path, state.voiced_notes(), state.bpm,
                                          state.bars_per_chord, precise=state.output == "piano",
                                          clicks=state.metronome)
    e2e_env.log("%s: %s (%s, %g bpm, %d bar(s) per chord) at %.1f dBFS, peak %.3f"
                % (what, " ".join(state.symbols()), state.output, state.bpm,
                   state.bars_per_chord, report["level dB"], report["peak"]))
    e2e_env.log("  heard as groups %s; chord changes heard at samples %s, intervals %s, off the "
                "grid by %s samples" % (report["groups"], report["changes"], report["intervals"],
                                        report["timing errors"]))
    if "accents" in report:
        e2e_env.log("  accented clicks at samples %s, off the grid by %s samples"
                    % (report["accents"], report["accent errors"]))
    for chord in report["chords"]:
        e2e_env.log("  chord %d: expected %s, found %s" % (chord["chord"],
                                                          " ".join(chord["expected"]),
                                                          " ".join(chord["found"])))


def test():
    parser = argparse.ArgumentParser()
    parser.add_argument("app")
    parser.add_argument("workdir")
    parser.add_argument("pose")
    parser.add_argument("--restart-set", action="append", default=[])
    parser.add_argument("--keys", action="store_true")
    options = parser.parse_args()
    pose = ["--pose", options.pose]
    app_path = os.path.abspath(options.app)

    with e2e_env.Session(options.workdir) as session:
        settings = write_jack_settings(session)
        session.start_jack()
        session.start_x()

        app = App(session, app_path, pose, "app-pose")
        first = record(session, "pose", 12)
        app.screenshot(os.path.join(session.workdir, "screenshot-%s.png" % options.pose))
        app.quit()
        state = saved_state(settings)
        check_sound(first, state, options.pose)

        state_xml = state.with_series(KNOWN_SERIES)
        for setting in options.restart_set:
            name, value = setting.split("=")
            state_xml = state.with_attribute(name, value)
        dorvan_state.replace_filter_state(settings, state_xml)
        expected = dorvan_state.ChordsState(dorvan_state.filter_state_from_settings(settings))
        groups = audio_checks.chord_groups(expected.voiced_notes())
        assert len(groups) == len(expected.chords), "the written series has chords that cannot " \
            "be told apart: %s" % groups

        # The pose rolls a fresh series; the saved one must replace it.
        app = App(session, app_path, pose, "app-restart")
        check_sound(record(session, "restart", 12), expected, "after the restart")

        if not options.keys:
            app.quit()
            again = saved_state(settings)
            assert again.root.attrib == expected.root.attrib and again.chords == expected.chords, \
                "the restored state was not saved again"
            return

        app.key("r")
        # The new series takes over at the next chord start: wait one chord, then listen.
        time.sleep(4 * expected.bars_per_chord * 60.0 / expected.bpm + 0.3)
        rolled = record(session, "rolled", 7)
        stopping = session.start(["jack_rec", "-f", os.path.join(session.workdir, "stop.wav"),
                                  "-d", "5", "-b", "16"] + PORTS, "jack_rec-stop")
        time.sleep(1.0)
        app.key("space")
        assert stopping.wait(60) == 0, "jack_rec failed"
        app.quit()

        rolled_state = saved_state(settings)
        assert rolled_state.chords != expected.chords, "R did not roll a new series"
        check_sound(rolled, rolled_state, "after R")
        level = audio_checks.check_silence_after(os.path.join(session.workdir, "stop.wav"), 1.5)
        e2e_env.log("after Space: %.1f dBFS" % level)


if __name__ == "__main__":
    e2e_env.main(test)
