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

# The metronome: accented clicks are a sine at this frequency decaying by this factor per sample.
ACCENT_HZ = 2093.0
CLICK_DECAY = 0.9975

# How far from the grid a click may be measured, in samples: one cycle of the accent, for loud
# sustained chords around it.
CLICK_TOLERANCE = 48

# How late the quickest of a swelling sound's heard changes may come after its chord starts.
MAX_LAG_SECONDS = 1.0

# How far from its accented click a sharp attack may be heard.
CLICK_ONSET_SECONDS = 0.05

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


def segments(labels, rate, min_seconds):
    """Runs of one label, as [first hop, end hop, label]. Runs shorter than `min_seconds` go,
    shortest first, into their longer neighbour: a swell over a release can flicker between the
    chord and one that shares notes with it. The first run, maybe a chord's tail, stays."""
    runs = []
    position = 0
    for label, group in itertools.groupby(labels):
        length = len(list(group))
        runs.append([position, position + length, label])
        position += length
    min_hops = min_seconds * rate / CLASSIFY_HOP

    def hops(k):
        return runs[k][1] - runs[k][0]

    while len(runs) > 1:
        i = min(range(1, len(runs)), key=hops)
        if hops(i) >= min_hops:
            break
        if i == len(runs) - 1 or hops(i - 1) >= hops(i + 1):
            runs[i - 1][1] = runs[i][1]
        else:
            runs[i + 1][0] = runs[i][0]
        del runs[i]
        for k in range(len(runs) - 1, 0, -1):
            if runs[k - 1][2] == runs[k][2]:
                runs[k - 1][1] = runs.pop(k)[1]
    return runs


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


def grid_errors(times, period, what, steps=None, exact=True):
    """Deviations of `times` from the best grid of one event per `period`, at the given grid
    `steps` from the first (default: all steps present). With `exact`, every time must lie
    within half a period of its step."""
    steps = list(range(len(times))) if steps is None else steps
    heard = [round((t - times[0]) / period) for t in times]
    _require(not exact or heard == steps,
             "%s are not at steps %s of %.0f samples: %s"
             % (what, steps, period, [round(t) for t in times]))
    phase = statistics.median(t - k * period for t, k in zip(times, steps))
    return [round(t - phase - k * period, 1) for t, k in zip(times, steps)]


def new_notes(previous, current):
    """The notes of `current`, from LOWEST_CHECKED_NOTE up, that `previous` neither sounds nor
    explains as a harmonic."""
    return [n for n in current if n >= LOWEST_CHECKED_NOTE and not explained(n, previous)]


def chord_groups(voiced):
    """The looping series as the recording can show it: runs of consecutive chords (series
    indices), each chord after a run's first bringing no note that its predecessor or the run's
    first chord does not already sound (a repeat is the plainest case). No change is heard inside
    a run, so it sounds as one chord lasting that many chords. The first run starts at a chord
    that can be heard coming in."""
    count = len(voiced)
    heard = [bool(new_notes(voiced[i - 1], voiced[i])) for i in range(count)]
    if not any(heard):
        return [list(range(count))]
    first = heard.index(True)
    groups = []
    for i in ((first + k) % count for k in range(count)):
        if groups and not (heard[i] and new_notes(voiced[groups[-1][0]], voiced[i])):
            groups[-1].append(i)
        else:
            groups.append([i])
    if len(groups) > 1 and not new_notes(voiced[groups[-1][0]], voiced[groups[0][0]]):
        groups[0] = groups.pop() + groups[0]
    return groups


def heard_runs(samples, rate, voiced, groups, period):
    """Classification runs of the groups' first chords, labelled by group, at least half a chord
    `period` long; groups whose first chords are the same share the label of the earliest one."""
    templates = chord_templates([voiced[g[0]] for g in groups])
    label_of = [templates.index(t) for t in templates]
    decimated = [math.fsum(samples[i : i + DECIMATION]) / DECIMATION
                 for i in range(0, len(samples) - DECIMATION + 1, DECIMATION)]
    tracks = ToneTracks(decimated, rate / DECIMATION, sorted({n for t in templates for n in t}))
    distinct = sorted(set(label_of))
    labels = [distinct[k] if k >= 0 else -1
              for k in classify(tracks, [templates[i] for i in distinct])]
    runs = segments(labels, rate / DECIMATION, 0.5 * period / rate)
    return [r for r in runs if r[2] >= 0], label_of


def series_positions(runs, label_of):
    """Every group index the first run can stand for such that the runs follow the groups in
    loop order."""
    count = len(label_of)
    return [g for g in range(count)
            if all(run[2] == label_of[(g + k) % count] for k, run in enumerate(runs))]


def chord_changes(samples, rate, voiced, groups, runs, first_group, precise):
    """Where each change after the first run is heard, with the group it starts: with `precise`,
    the onset of the notes it brings; else where the classification turns, which lags by up to a
    second or so for sounds that swell in over the previous chord's long release."""
    changes = []
    for k, run in enumerate(runs[1:], 1):
        group = groups[(first_group + k) % len(groups)]
        rough = (run[0] * CLASSIFY_HOP + CLASSIFY_WINDOW // 2) * DECIMATION
        if not precise:
            changes.append((rough, group))
            continue
        onset = onset_time(samples, rate, new_notes(voiced[group[0] - 1], voiced[group[0]]), rough)
        _require(onset is not None, "no onset found for chord %d near sample %d"
                 % (group[0] + 1, rough))
        changes.append((onset, group))
    return changes


def check_chord(samples, rate, voiced, index, start, end):
    """The notes of chord `index` in the Hann window [start, end): all its notes at most
    PRESENT_DB below the strongest, nothing else as loud as FOREIGN_DB that neither it nor its
    predecessor explains."""
    levels = pitches(samples, rate, start, end - start)
    expected = voiced[index]
    found = [n for n, level in levels.items() if level >= PRESENT_DB]
    missing = [n for n in expected if n >= LOWEST_CHECKED_NOTE and levels[n] < PRESENT_DB]
    previous = voiced[index - 1]
    foreign = [n for n in found if levels[n] >= FOREIGN_DB and not explained(n, expected)
               and not explained(n, previous)]
    _require(not missing and not foreign,
             "chord %d should sound %s; found %s (missing %s, foreign %s)"
             % (index + 1, expected, found, missing, foreign))
    return {"chord": index + 1, "expected": [note_name(n) for n in expected],
            "found": [note_name(n) for n in found]}


def pitch_window(period, lag, rate):
    """The longest window that surely lies inside a chord whose start is known to `lag`."""
    window = MAX_PITCH_WINDOW
    while window > period - lag - 0.1 * rate and window > MIN_PITCH_WINDOW:
        window //= 2
    return window


def check_pitches(samples, rate, voiced, starts, period, lag):
    """The notes of every chord of each (start, group): the group's chords follow each other one
    `period` apart from `start`, which is known to `lag` samples. Each is read in the longest
    window that surely lies inside it, as late as possible so that the previous chord's release
    has faded. Returns what was expected and found, per chord."""
    window = pitch_window(period, lag, rate)
    chords = []
    for start, group in starts:
        for step, index in enumerate(group):
            end = int(start + (step + 1) * period - lag)
            if end - window >= max(0, start + step * period) and end <= len(samples):
                chords.append(check_chord(samples, rate, voiced, index, end - window, end))
    _require(chords, "no whole chord was recorded")
    return chords


def check_unbroken(samples, rate, voiced, period):
    """A series without a change that can be heard: the last chord-long stretch holds nothing
    loud that none of its chords explains, and, if every chord is the same, all its notes."""
    window = pitch_window(period, 0, rate)
    levels = pitches(samples, rate, len(samples) - window, window)
    found = [n for n, level in levels.items() if level >= PRESENT_DB]
    foreign = [n for n in found if levels[n] >= FOREIGN_DB
               and not any(explained(n, chord) for chord in voiced)]
    missing = [n for n in voiced[0] if n >= LOWEST_CHECKED_NOTE and levels[n] < PRESENT_DB]
    same = all(chord == voiced[0] for chord in voiced)
    _require(not foreign and not (same and missing),
             "the series %s sounds as %s (missing %s, foreign %s)"
             % (voiced, found, missing if same else [], foreign))
    return [{"chord": 1, "expected": [note_name(n) for n in voiced[0]],
             "found": [note_name(n) for n in found]}]


def check_recording(path, voiced, bpm, bars_per_chord, precise, clicks=False):
    """Checks a recording of the looping series `voiced` (MIDI notes per chord) and returns a
    report: level; the chords heard in series order, chords that cannot be told from their
    predecessor heard as one longer chord (see chord_groups); with `precise` (sounds with a sharp
    attack), every heard change within 50 ms of a grid of one chord per `bars_per_chord` bars at
    `bpm`; with `clicks`, the accented metronome clicks on that grid to a cycle of their pitch
    and every heard change just after one; the pitches of every chord that lies wholly in the
    recording, placed by the clicks when there are any, else by the changes. Swelling sounds
    show a change too late to time it; their timing is the clicks'."""
    samples, rate = read_wav(path)
    report = {"level dB": level_db(samples), "peak": max(abs(min(samples)), max(samples))}
    _require(report["peak"] > 0.01 and report["level dB"] > -50.0,
             "the recording is silent (%.1f dBFS, peak %.4f)" % (report["level dB"], report["peak"]))

    period = 4 * bars_per_chord * 60.0 * rate / bpm
    groups = chord_groups(voiced)
    report["groups"] = [[i + 1 for i in g] for g in groups]
    report["changes"] = report["intervals"] = report["timing errors"] = []
    if len(groups) == 1:
        report["chords"] = check_unbroken(samples, rate, voiced, period)
        return report

    runs, label_of = heard_runs(samples, rate, voiced, groups, period)
    positions = series_positions(runs, label_of)
    if not positions and len(runs) > 2 and (runs[0][1] - runs[0][0]) * CLASSIFY_HOP * DECIMATION \
            < 0.5 * period:
        # A short first run may be a passing mix of two chords rather than a chord's tail.
        runs = runs[1:]
        positions = series_positions(runs, label_of)
    _require(len(runs) >= 2, "no chord change found (chords heard: %s)" % [r[2] for r in runs])
    _require(positions, "the chords were heard as groups %s; the series plays groups %s in a loop"
             % ([r[2] + 1 for r in runs], report["groups"]))
    # A short recording of a series with repeats may fit more than one place in the loop.
    for attempt, first_group in enumerate(positions):
        try:
            return _check_timing_and_pitches(samples, rate, voiced, groups, runs, first_group,
                                             period, precise, clicks, report)
        except AudioCheckError:
            if attempt == len(positions) - 1:
                raise


def _check_timing_and_pitches(samples, rate, voiced, groups, runs, first_group, period, precise,
                              clicks, report):
    changes = chord_changes(samples, rate, voiced, groups, runs, first_group, precise)
    times = [t for t, _ in changes]
    steps = list(itertools.accumulate((len(g) for _, g in changes[:-1]), initial=0))
    report["changes"] = [round(t) for t in times]
    report["intervals"] = [round(b - a, 1) for a, b in zip(times, times[1:])]
    report["timing errors"] = grid_errors(times, period, "chord changes", steps, precise)
    _require(not precise or all(abs(e) <= 0.05 * rate for e in report["timing errors"]),
             "chord changes off the %.0f-sample grid by %s samples"
             % (period, report["timing errors"]))

    starts, lag = changes, 0.1 * rate
    if not precise:
        lag = MAX_LAG_SECONDS * rate
        # Trust the quickest change: the others are heard later than the chords start.
        phase = min(t - k * period for t, k in zip(times, steps))
        starts = [(phase + k * period, g) for k, (_, g) in zip(steps, changes)]
    if clicks:
        accents = click_onsets(samples, rate, ACCENT_HZ)
        _require(len(accents) >= 2, "fewer than two accented clicks: %s" % accents)
        report["accents"] = accents
        report["accent errors"] = grid_errors(accents, period, "accented clicks")
        _require(all(abs(e) <= CLICK_TOLERANCE for e in report["accent errors"]),
                 "accented clicks off the %.0f-sample grid by %s samples"
                 % (period, report["accent errors"]))
        # Accents beyond the recorded ones lie on the same grid. A swelling sound's change is
        # heard late, within the first half of its chord, or a little early where it flickers.
        grid = accents[0] - report["accent errors"][0]
        early = CLICK_ONSET_SECONDS * rate if precise else period / 4
        late = CLICK_ONSET_SECONDS * rate if precise else period / 2
        anchored = []
        for change, group in changes:
            beat = grid + math.floor((change + early - grid) / period) * period
            _require(change - beat <= late, "the chord change at %d is %d samples from the "
                     "accented click at %d" % (change, change - beat, beat))
            anchored.append((beat, group))
        starts, lag = anchored, 0.1 * rate
    # The chords before the first change heard are on the same grid.
    before = groups[first_group]
    starts = [(starts[0][0] - len(before) * period, before)] + starts
    report["chords"] = check_pitches(samples, rate, voiced, starts, period, lag)
    return report


def check_silence_after(path, seconds, threshold_db=-60.0):
    """The last `seconds` of the recording are below `threshold_db` dBFS."""
    samples, rate = read_wav(path)
    level = level_db(samples[-int(seconds * rate) :])
    _require(level < threshold_db, "still sounding at %.1f dBFS after the stop" % level)
    return level
