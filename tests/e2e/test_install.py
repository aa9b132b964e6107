"""`cmake --install` into a system-like prefix and, with a home of its own, into ~/.local: the app
on the PATH, the desktop entry and its icon, the plug-in bundles where hosts look, dorvan-render.

Usage: test_install.py BUILD_DIR WORK_DIR PLUGINS(0|1) RENDER(0|1)"""

import configparser
import os
import shutil
import subprocess
import sys

import e2e_env

APP_COMMAND = "dorvan-chord-randomizer"
BUNDLE_NAME = "Dorvan Chord Randomizer"


def install(build_dir, prefix, home):
    env = dict(os.environ, HOME=home)
    env.pop("DESTDIR", None)
    result = subprocess.run(["cmake", "--install", build_dir, "--prefix", prefix], env=env,
                            capture_output=True, text=True, timeout=120)
    assert result.returncode == 0, "cmake --install failed:\n" + result.stdout + result.stderr


def check_file(path, what):
    assert os.path.isfile(path), "%s missing: %s" % (what, path)


def check_layout(prefix, plugin_dirs, plugins, render):
    bin_dir = os.path.join(prefix, "bin")
    app = shutil.which(APP_COMMAND, path=bin_dir)
    assert app and os.access(app, os.X_OK), "the app is not on the PATH in " + bin_dir

    entry_path = os.path.join(prefix, "share", "applications", APP_COMMAND + ".desktop")
    check_file(entry_path, "desktop entry")
    entry = configparser.ConfigParser(interpolation=None)
    entry.optionxform = str
    entry.read(entry_path)
    desktop = entry["Desktop Entry"]
    assert desktop["Type"] == "Application" and desktop["Name"] == BUNDLE_NAME
    assert shutil.which(desktop["Exec"].split()[0], path=bin_dir), "Exec does not name the app"
    assert desktop["Categories"].endswith(";"), "Categories must end with a semicolon"
    icons = os.path.join(prefix, "share", "icons", "hicolor")
    check_file(os.path.join(icons, "scalable", "apps", desktop["Icon"] + ".svg"), "SVG icon")
    check_file(os.path.join(icons, "256x256", "apps", desktop["Icon"] + ".png"), "PNG icon")

    if render:
        assert shutil.which("dorvan-render", path=bin_dir), "dorvan-render is not installed"

    if plugins:
        vst3 = os.path.join(plugin_dirs["vst3"], BUNDLE_NAME + ".vst3", "Contents",
                            "x86_64-linux", BUNDLE_NAME + ".so")
        check_file(vst3, "VST3 plug-in")
        lv2 = os.path.join(plugin_dirs["lv2"], BUNDLE_NAME + ".lv2")
        for name in ("manifest.ttl", "dsp.ttl", "lib" + BUNDLE_NAME + ".so"):
            check_file(os.path.join(lv2, name), "LV2 bundle file")


def test():
    build_dir, workdir, plugins, render = sys.argv[1], sys.argv[2], sys.argv[3] == "1", \
        sys.argv[4] == "1"
    e2e_env.fresh_dir(workdir)
    home = os.path.join(workdir, "home")
    os.makedirs(home)

    system = os.path.join(workdir, "system")
    install(build_dir, system, home)
    check_layout(system, {f: os.path.join(system, "lib", f) for f in ("vst3", "lv2")}, plugins,
                 render)
    assert not os.listdir(home), "a system install wrote into the home folder"
    e2e_env.log("system install into %s: ok" % system)

    user = os.path.join(home, ".local")
    install(build_dir, user, home)
    check_layout(user, {f: os.path.join(home, "." + f) for f in ("vst3", "lv2")}, plugins, render)
    e2e_env.log("user install into %s with plug-ins in ~/.vst3 and ~/.lv2: ok" % user)


if __name__ == "__main__":
    e2e_env.main(test)
