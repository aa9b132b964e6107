"""Processes the end-to-end tests start (JACK server, X server, the app, hosts) and their cleanup.

Every process is started in its own session and ended by its own process group when the test
leaves its `Session`, whatever happened; nothing is ever found or ended by name."""

import os
import shutil
import signal
import subprocess
import sys
import time


def wait_until(predicate, timeout, what, interval=0.05):
    deadline = time.monotonic() + timeout
    while True:
        result = predicate()
        if result:
            return result
        if time.monotonic() > deadline:
            raise TimeoutError("timed out after %.0f s waiting for %s" % (timeout, what))
        time.sleep(interval)


def fresh_dir(path):
    shutil.rmtree(path, ignore_errors=True)
    os.makedirs(path)
    return path


def log(message):
    print(message, flush=True)


class Session:
    """Starts processes with a shared environment and ends them all on exit."""

    def __init__(self, workdir):
        self.workdir = fresh_dir(workdir)
        self.env = dict(os.environ)
        self.env["HOME"] = os.path.join(self.workdir, "home")
        self.env["JACK_NO_START_SERVER"] = "1"
        self.env["JACK_NO_AUDIO_RESERVATION"] = "1"
        os.makedirs(self.env["HOME"])
        self.processes = []

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        for process in reversed(self.processes):
            stop_process(process)
        return False

    def start(self, args, name, stdin=subprocess.DEVNULL):
        """Starts a process whose output goes to <name>.log in the work folder."""
        output = open(os.path.join(self.workdir, name + ".log"), "w")
        process = subprocess.Popen(args, env=self.env, stdin=stdin, stdout=output,
                                   stderr=subprocess.STDOUT, start_new_session=True,
                                   cwd=self.workdir)
        process.log_name = name
        self.processes.append(process)
        return process

    def run(self, args, timeout, check=True):
        result = subprocess.run(args, env=self.env, capture_output=True, text=True,
                                timeout=timeout, cwd=self.workdir)
        if check and result.returncode != 0:
            raise RuntimeError("%s failed (%d):\n%s%s" % (args[0], result.returncode,
                                                          result.stdout, result.stderr))
        return result

    def log_text(self, process):
        with open(os.path.join(self.workdir, process.log_name + ".log")) as text:
            return text.read()

    def start_jack(self):
        """A JACK server of its own (dummy driver, 44.1 kHz, 512 frames, synchronous so that a
        late client delays the graph instead of losing audio)."""
        name = "dorvan-e2e-%d" % os.getpid()
        self.env["JACK_DEFAULT_SERVER"] = name
        server = self.start(["jackd", "-n", name, "-S", "-t", "10000",
                             "-d", "dummy", "-r", "44100", "-p", "512"], "jackd")
        wait_until(lambda: server.poll() is not None or "system:playback_1" in self.jack_ports(),
                   20, "the JACK server")
        if server.poll() is not None:
            raise RuntimeError("jackd exited:\n" + self.log_text(server))
        return server

    def jack_ports(self, connections=False):
        args = ["jack_lsp", "-c"] if connections else ["jack_lsp"]
        result = self.run(args, timeout=20, check=False)
        return result.stdout if result.returncode == 0 else ""

    def start_x(self):
        """An Xvfb display of its own; Xvfb picks a free display number and reports it."""
        read_end, write_end = os.pipe()
        server = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0",
                                   "1280x900x24", "-nolisten", "tcp"],
                                  pass_fds=(write_end,), stdout=subprocess.DEVNULL,
                                  stderr=subprocess.DEVNULL, start_new_session=True)
        server.log_name = "xvfb"
        self.processes.append(server)
        os.close(write_end)
        with os.fdopen(read_end) as pipe:
            display = pipe.readline().strip()
        if not display:
            raise RuntimeError("Xvfb did not start")
        self.env["DISPLAY"] = ":" + display
        return server


def stop_process(process, timeout=10):
    if process.poll() is None:
        try:
            os.killpg(process.pid, signal.SIGTERM)
            process.wait(timeout)
        except subprocess.TimeoutExpired:
            os.killpg(process.pid, signal.SIGKILL)
            process.wait()
        except ProcessLookupError:
            pass


def main(test):
    """Runs a test function, reporting a failure as one readable line and exit code 1."""
    try:
        test()
    except (AssertionError, RuntimeError, TimeoutError, ValueError) as error:
        print("FAILED: %s" % error, file=sys.stderr, flush=True)
        sys.exit(1)
