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
# Long windows average out the beating of detuned voices and resolve low semitones.
MAX_PITCH_WINDOW = 65536
MIN_PITCH_WINDOW = 16384

# A chord's notes must be at most this far below the strongest semitone; any other semitone this
# loud must be a harmonic of them or belong to the previous chord, whose release can last as long
# as the chord was held. Dense chords through the soft clipper and reverb leave difference tones
# around -20 dB, which count as neither.
PRESENT_DB = -30.0
FOREIGN_DB = -12.0

# Below C3 a semitone is too narrow to be told from its neighbours in a chord's time.
LOWEST_CHECKED_NOTE = 48
MIN_SEGMENT_SECONDS = 0.5

# The metronome: accented clicks are a sine at this frequency decaying by this factor per sample.
ACCENT_HZ = 2093.0
CLICK_DECAY = 0.9975

# How far from the grid a click may be measured, in samples: one cycle of the accent, for loud
# sustained chords around it.
CLICK_TOLERANCE = 48

# How long after its click a chord change may be heard, for the slowest attacks.
MAX_LAG_SECONDS = 1.0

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


def chord_templates(voiced):
    """Each chord's notes with their second and third harmonics: a low piano note can sound its
    octave louder than itself."""
    return [sorted({n + step for n in chord for step in (0, 12, 19)}) for chord in voiced]


def classify(tracks, templates):
    """For every hop, the index of the chord template with the most energy per note, or -1 where
    there is next to nothing."""
    union = sorted({n for template in templates for n in template})
    labels = []
    for start in range(0, tracks.length - CLASSIFY_WINDOW, CLASSIFY_HOP):
        energy = {n: tracks.energy(n, start, CLASSIFY_WINDOW) for n in union}
        if sum(energy.values()) < 1e-9:
            labels.append(-1)
            continue
        scores = [sum(energy[n] for n in t) / math.sqrt(len(t)) for t in templates]
        labels.append(max(range(len(templates)), key=scores.__getitem__))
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
    in samples, searched a second either side of the rough position (slow attacks and reverb
    make the rough position late)."""
    first = max(0, rough - rate)
    region = samples[first : rough + rate + ONSET_WINDOW]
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


def pitches(samples, rate, start, length, low=28, high=88):
    """Level in dB, relative to the strongest, of every semitone in a Hann window of `length`
    samples from `start`. The range stops below the metronome's clicks (F6, C7)."""
    window = [0.5 - 0.5 * math.cos(2 * math.pi * i / length) for i in range(length)]
    block = [s * w for s, w in zip(samples[start : start + length], window)]
    energy = {}
    for note in range(low, high + 1):
        step = cmath.exp(-2j * math.pi * note_frequency(note) / rate)
        phasors = itertools.accumulate(itertools.repeat(step, length - 1), operator.mul,
                                       initial=1.0 + 0j)
        energy[note] = abs(sum(b * p for b, p in zip(block, phasors))) ** 2
    strongest = max(energy.values())
    return {n: 10.0 * math.log10(max(e, 1e-30) / strongest) for n, e in energy.items()}


def explained(note, expected):
    return note in expected or any(note - e in HARMONIC_STEPS for e in expected)


def click_onsets(samples, rate, frequency):
    """Start samples of the metronome's clicks at `frequency`. The recording is filtered with the
    click's own decaying sine twice: over what follows each sample and over what precedes it. A
    steady tone at that frequency (a chord's partial) weighs the same both ways, a click only
    ahead of its first sample, so the difference peaks where a click starts. Edges are left
    out."""
    forward = CLICK_DECAY * cmath.exp(-2j * math.pi * frequency / rate)
    backward = CLICK_DECAY * cmath.exp(2j * math.pi * frequency / rate)
    ahead = [0.0] * len(samples)
    total = 0j
    for i in range(len(samples) - 1, -1, -1):
        total = samples[i] + forward * total
        ahead[i] = abs(total)
    total = 0j
    for i, sample in enumerate(samples):
        ahead[i] -= abs(total)
        total = backward * (sample + total)

    threshold = 0.5 * max(ahead)
    onsets = []
    for above, run in itertools.groupby(range(len(samples)), key=lambda i: ahead[i] > threshold):
        if not above:
            continue
        peak = max(run, key=ahead.__getitem__)
        # Notes starting with the click wobble around it: one click per tenth of a second.
        if onsets and peak - onsets[-1] < rate // 10:
            if ahead[peak] > ahead[onsets[-1]]:
                onsets[-1] = peak
        else:
            onsets.append(peak)
    margin = rate // 10
    return [t for t in onsets if margin < t < len(samples) - margin]


def grid_errors(times, period, what):
    """Deviations of `times` from the best grid of one event per `period`, all steps present."""
    steps = [round((t - times[0]) / period) for t in times]
    _require(steps == list(range(len(times))),
             "%s are not one per %.0f samples: %s" % (what, period, [round(t) for t in times]))
    phase = statistics.median(t - k * period for t, k in zip(times, steps))
    return [round(t - phase - k * period, 1) for t, k in zip(times, steps)]


def chord_changes(samples, rate, voiced, precise):
    """The chords heard in order, as classification runs, and where each change is heard: with
    `precise`, the onset of the notes it brings; else where the classification turns, which lags
    by up to a second for sounds that swell in over the previous chord's long release."""
    templates = chord_templates(voiced)
    decimated = [math.fsum(samples[i : i + DECIMATION]) / DECIMATION
                 for i in range(0, len(samples) - DECIMATION + 1, DECIMATION)]
    tracks = ToneTracks(decimated, rate / DECIMATION, sorted({n for t in templates for n in t}))
    runs = [r for r in segments(classify(tracks, templates), rate / DECIMATION) if r[2] >= 0]
    _require(len(runs) >= 2, "no chord change found (chords heard: %s)" % [r[2] for r in runs])

    changes = []
    for previous, current in zip(runs, runs[1:]):
        _require(current[2] == (previous[2] + 1) % len(voiced),
                 "chord %d followed chord %d; the series plays in order"
                 % (current[2] + 1, previous[2] + 1))
        rough = (current[0] * CLASSIFY_HOP + CLASSIFY_WINDOW // 2) * DECIMATION
        if not precise:
            changes.append(rough)
            continue
        new_notes = [n for n in voiced[current[2]] if not explained(n, voiced[previous[2]])]
        _require(new_notes, "chord %d brings no note that chord %d does not already sound"
                 % (current[2] + 1, previous[2] + 1))
        onset = onset_time(samples, rate, new_notes, rough)
        _require(onset is not None, "no onset found for chord %d near sample %d"
                 % (current[2] + 1, rough))
        changes.append(onset)
    return runs[1:], changes


def check_pitches(samples, rate, voiced, runs, changes, period, lag):
    """The notes of each chord, read in the longest window that surely lies inside the chord
    (changes are heard up to `lag` samples late), as late as possible so that the previous
    chord's release has faded. Returns what was expected and found, per chord."""
    window = MAX_PITCH_WINDOW
    while window > period - lag - 0.1 * rate and window > MIN_PITCH_WINDOW:
        window //= 2
    chords = []
    for onset, run in zip(changes, runs):
        end = min(int(onset + period - lag), len(samples))
        start = end - window
        if start < onset:
            continue
        levels = pitches(samples, rate, start, window)
        expected = voiced[run[2]]
        found = [n for n, level in levels.items() if level >= PRESENT_DB]
        missing = [n for n in expected if n >= LOWEST_CHECKED_NOTE and levels[n] < PRESENT_DB]
        previous = voiced[(run[2] - 1) % len(voiced)]
        foreign = [n for n in found if levels[n] >= FOREIGN_DB and not explained(n, expected)
                   and not explained(n, previous)]
        chords.append({"chord": run[2] + 1, "expected": [note_name(n) for n in expected],
                       "found": [note_name(n) for n in found]})
        _require(not missing and not foreign,
                 "chord %d should sound %s; found %s (missing %s, foreign %s)"
                 % (run[2] + 1, expected, found, missing, foreign))
    _require(chords, "no whole chord was recorded")
    return chords


def check_recording(path, voiced, bpm, bars_per_chord, precise, clicks=False):
    """Checks a recording of the looping series `voiced` (MIDI notes per chord) and returns a
    report: level; the chords in series order, changing on a grid of one per `bars_per_chord`
    bars at `bpm` (within 50 ms when `precise`, for sounds with a sharp attack, else within 1.5
    beats: what the notes show, not what the sequencer does); with `clicks`, the accented
    metronome clicks on that grid to a cycle of their pitch and every chord change heard just
    after one; the pitches heard in each chord."""
    samples, rate = read_wav(path)
    report = {"level dB": level_db(samples), "peak": max(abs(min(samples)), max(samples))}
    _require(report["peak"] > 0.01 and report["level dB"] > -50.0,
             "the recording is silent (%.1f dBFS, peak %.4f)" % (report["level dB"], report["peak"]))

    period = 4 * bars_per_chord * 60.0 * rate / bpm
    tolerance = 0.05 * rate if precise else 1.5 * period / (4 * bars_per_chord)
    runs, changes = chord_changes(samples, rate, voiced, precise)
    report["changes"] = [round(t) for t in changes]
    report["intervals"] = [round(b - a, 1) for a, b in zip(changes, changes[1:])]
    report["timing errors"] = grid_errors(changes, period, "chord changes")
    _require(all(abs(e) <= tolerance for e in report["timing errors"]),
             "chord changes off the %.0f-sample grid by %s samples"
             % (period, report["timing errors"]))

    if clicks:
        accents = click_onsets(samples, rate, ACCENT_HZ)
        _require(len(accents) >= 2, "fewer than two accented clicks: %s" % accents)
        report["accents"] = accents
        report["accent errors"] = grid_errors(accents, period, "accented clicks")
        _require(all(abs(e) <= CLICK_TOLERANCE for e in report["accent errors"]),
                 "accented clicks off the %.0f-sample grid by %s samples"
                 % (period, report["accent errors"]))
        for change in changes:
            _require(any(-0.05 * rate <= change - a <= MAX_LAG_SECONDS * rate for a in accents),
                     "the chord change at %d follows no accented click" % change)

    lag = (0.1 if precise else MAX_LAG_SECONDS) * rate
    report["chords"] = check_pitches(samples, rate, voiced, runs, changes, period, lag)
    return report


def check_silence_after(path, seconds, threshold_db=-60.0):
    """The last `seconds` of the recording are below `threshold_db` dBFS."""
    samples, rate = read_wav(path)
    level = level_db(samples[-int(seconds * rate) :])
    _require(level < threshold_db, "still sounding at %.1f dBFS after the stop" % level)
    return level
