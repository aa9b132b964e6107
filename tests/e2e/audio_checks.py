"""Checks on a recording of the app: is there sound, when do the chords change, which pitches sound.

Python's standard library only: tone energies come from complex demodulation with running sums,
so the cost is a few list passes per note of interest rather than one transform per frame."""

import cmath
import itertools
import math
import operator
import statistics
import wave

from dorvan_state import note_name

# Chords are told apart at a quarter of the sample rate (the notes stay far below its Nyquist).
DECIMATION = 4
CLASSIFY_WINDOW = 2048
CLASSIFY_HOP = 276
ONSET_WINDOW = 4096
ONSET_HOP = 16
PITCH_WINDOW = 16384
MIN_SEGMENT_SECONDS = 0.5

# Harmonics 2..8 of a note, in whole semitones above it.
HARMONIC_STEPS = {12, 19, 24, 28, 31, 34, 36}


class AudioCheckError(AssertionError):
    pass


def _require(condition, message):
    if not condition:
        raise AudioCheckError(message)


def read_wav(path):
    """Mono samples (the mean of all channels) in -1..1, and the sample rate."""
    with wave.open(path) as recording:
        rate = recording.getframerate()
        channels = recording.getnchannels()
        _require(recording.getsampwidth() == 2, "expected a 16-bit recording")
        data = recording.readframes(recording.getnframes())
    values = memoryview(data).cast("h")
    scale = 1.0 / (32768.0 * channels)
    if channels == 1:
        return [v * scale for v in values], rate
    mixed = [sum(frame) * scale for frame in zip(*(values[c::channels] for c in range(channels)))]
    return mixed, rate


def note_frequency(note):
    return 440.0 * 2.0 ** ((note - 69) / 12.0)


def level_db(samples):
    rms = math.sqrt(math.fsum(v * v for v in samples) / max(1, len(samples)))
    return 20.0 * math.log10(max(rms, 1e-12))


class ToneTracks:
    """Running sums of the signal demodulated at each note's frequency (and, for a Hann window of
    `hann_window` samples, at one bin either side), so that the energy of a note in any window
    is a few subtractions."""

    def __init__(self, samples, rate, notes, hann_window=None):
        self.rate = rate
        self.length = len(samples)
        self.hann_window = hann_window
        self.sums = {}
        shifts = (0.0, -1.0, 1.0) if hann_window else (0.0,)
        for note in notes:
            for shift in shifts:
                frequency = note_frequency(note) + shift * rate / (hann_window or 1)
                self.sums[(note, shift)] = _running_sums(samples, frequency / rate)

    def _sum(self, note, shift, start, window):
        sums = self.sums[(note, shift)]
        return sums[start + window] - sums[start]

    def energy(self, note, start, window):
        """Rectangular window."""
        return abs(self._sum(note, 0.0, start, window)) ** 2 / (window * window)

    def hann_energy(self, note, start):
        window = self.hann_window
        turn = cmath.exp(2j * math.pi * start / window)
        value = (0.5 * self._sum(note, 0.0, start, window)
                 - 0.25 * turn.conjugate() * self._sum(note, -1.0, start, window)
                 - 0.25 * turn * self._sum(note, 1.0, start, window))
        return abs(value) ** 2 / (window * window)


def _running_sums(samples, cycles_per_sample):
    step = cmath.exp(-2j * math.pi * cycles_per_sample)
    phasors = itertools.accumulate(itertools.repeat(step, len(samples) - 1), operator.mul,
                                   initial=1.0 + 0j)
    return list(itertools.accumulate((s * p for s, p in zip(samples, phasors)), initial=0j))


def classify(tracks, voiced):
    """For every hop, the index of the series chord whose notes hold most of the energy, or -1
    where there is next to nothing."""
    union = sorted({n for chord in voiced for n in chord})
    labels = []
    for start in range(0, tracks.length - CLASSIFY_WINDOW, CLASSIFY_HOP):
        energy = {n: tracks.energy(n, start, CLASSIFY_WINDOW) for n in union}
        total = sum(energy.values())
        if total < 1e-9:
            labels.append(-1)
            continue
        scores = [sum(energy[n] for n in chord) / (total * len(chord)) for chord in voiced]
        labels.append(max(range(len(voiced)), key=scores.__getitem__))
    return labels


def segments(labels, rate):
    """Runs of one label, as (first hop, end hop, label), with short runs merged away."""
    runs = []
    position = 0
    for label, group in itertools.groupby(labels):
        length = len(list(group))
        runs.append([position, position + length, label])
        position += length
    min_hops = MIN_SEGMENT_SECONDS * rate / CLASSIFY_HOP
    merged = []
    for run in runs:
        if merged and (run[1] - run[0] < min_hops or merged[-1][2] == run[2]):
            merged[-1][1] = run[1]
        else:
            merged.append(run)
    return [tuple(run) for run in merged]


def onset_time(samples, rate, new_notes, rough):
    """Where the energy of the notes a chord change brings crosses half-way from before to after,
    in samples, searched half a second either side of the rough position."""
    first = max(0, rough - rate // 2)
    region = samples[first : rough + rate // 2 + ONSET_WINDOW]
    tracks = ToneTracks(region, rate, new_notes, hann_window=ONSET_WINDOW)
    positions = range(0, len(region) - ONSET_WINDOW, ONSET_HOP)
    curve = [sum(tracks.hann_energy(n, p) for n in new_notes) for p in positions]
    before = statistics.median(curve[: len(curve) // 4])
    after = max(curve[len(curve) // 2 :])
    half = before + 0.5 * (after - before)
    for i in range(1, len(curve)):
        if curve[i - 1] < half <= curve[i]:
            fraction = (half - curve[i - 1]) / (curve[i] - curve[i - 1])
            return first + positions[i - 1] + fraction * ONSET_HOP + ONSET_WINDOW / 2
    return None


def pitches(samples, rate, start, low=28, high=100):
    """Energy of every semitone in a Hann window from `start`, and the notes that stand out: local
    maxima within 24 dB of the strongest."""
    window = [0.5 - 0.5 * math.cos(2 * math.pi * i / PITCH_WINDOW) for i in range(PITCH_WINDOW)]
    block = [s * w for s, w in zip(samples[start : start + PITCH_WINDOW], window)]
    energy = {}
    for note in range(low, high + 1):
        step = cmath.exp(-2j * math.pi * note_frequency(note) / rate)
        phasors = itertools.accumulate(itertools.repeat(step, PITCH_WINDOW - 1), operator.mul,
                                          initial=1.0 + 0j)
        energy[note] = abs(sum(b * p for b, p in zip(block, phasors))) ** 2
    strongest = max(energy.values())
    found = [n for n in range(low + 1, high)
             if energy[n] >= strongest * 10 ** -2.4
             and energy[n] >= energy[n - 1] and energy[n] >= energy[n + 1]]
    return found, energy


def explained(note, expected):
    return note in expected or any(note - e in HARMONIC_STEPS for e in expected)


def check_recording(path, voiced, bpm, bars_per_chord, tolerance=441):
    """Checks a recording of the looping series `voiced` (MIDI notes per chord) and returns a
    report: level, chord changes with their timing error against a grid of one chord per
    `bars_per_chord` bars at `bpm`, and the pitches found in each chord."""
    samples, rate = read_wav(path)
    report = {"level dB": level_db(samples), "peak": max(abs(min(samples)), max(samples))}
    _require(report["peak"] > 0.01 and report["level dB"] > -50.0,
             "the recording is silent (%.1f dBFS, peak %.4f)" % (report["level dB"], report["peak"]))

    union = sorted({n for chord in voiced for n in chord})
    decimated = [math.fsum(samples[i : i + DECIMATION]) / DECIMATION
                 for i in range(0, len(samples) - DECIMATION + 1, DECIMATION)]
    tracks = ToneTracks(decimated, rate / DECIMATION, union)
    runs = [r for r in segments(classify(tracks, voiced), rate / DECIMATION) if r[2] >= 0]
    _require(len(runs) >= 2, "no chord change found (chords heard: %s)" % [r[2] for r in runs])

    for previous, current in zip(runs, runs[1:]):
        _require(current[2] == (previous[2] + 1) % len(voiced),
                 "chord %d followed chord %d; the series plays in order"
                 % (current[2] + 1, previous[2] + 1))

    period = 4 * bars_per_chord * 60.0 * rate / bpm
    changes = []
    for previous, current in zip(runs, runs[1:]):
        new_notes = [n for n in voiced[current[2]] if not explained(n, voiced[previous[2]])]
        _require(new_notes, "chord %d brings no note that chord %d does not already sound"
                 % (current[2] + 1, previous[2] + 1))
        rough = (current[0] * CLASSIFY_HOP + CLASSIFY_WINDOW // 2) * DECIMATION
        onset = onset_time(samples, rate, new_notes, rough)
        _require(onset is not None, "no onset found for chord %d near sample %d"
                 % (current[2] + 1, rough))
        changes.append(onset)

    steps = [round((t - changes[0]) / period) for t in changes]
    _require(steps == list(range(len(changes))),
             "chord changes are not one per %d samples: %s" % (period, [round(t) for t in changes]))
    phase = statistics.median(t - k * period for t, k in zip(changes, steps))
    errors = [t - phase - k * period for t, k in zip(changes, steps)]
    report["changes"] = [round(t) for t in changes]
    report["timing errors"] = [round(e, 1) for e in errors]
    report["intervals"] = [round(b - a, 1) for a, b in zip(changes, changes[1:])]
    _require(all(abs(e) <= tolerance for e in errors),
             "chord changes off the %.0f-sample grid by %s samples" % (period, report["timing errors"]))

    report["chords"] = []
    for start_time, end_time, index in zip(changes, changes[1:] + [None], (r[2] for r in runs[1:])):
        start = int(start_time + 0.4 * rate)
        stop = int(end_time - 0.1 * rate) if end_time else len(samples)
        if stop - start < PITCH_WINDOW:
            continue
        found, _ = pitches(samples, rate, start + (stop - start - PITCH_WINDOW) // 2)
        expected = voiced[index]
        missing = [n for n in expected if n not in found]
        foreign = [n for n in found if not explained(n, expected)]
        report["chords"].append({"chord": index + 1, "expected": [note_name(n) for n in expected],
                                 "found": [note_name(n) for n in found]})
        _require(not missing and not foreign,
                 "chord %d should sound %s; found %s (missing %s, foreign %s)"
                 % (index + 1, expected, found, missing, foreign))
    _require(report["chords"], "no whole chord was recorded")
    return report


def check_silence_after(path, seconds, threshold_db=-60.0):
    """The last `seconds` of the recording are below `threshold_db` dBFS."""
    samples, rate = read_wav(path)
    level = level_db(samples[-int(seconds * rate) :])
    _require(level < threshold_db, "still sounding at %.1f dBFS after the stop" % level)
    return level
