#!/usr/bin/env bash
# Side-by-side timings of the sound engine against outside tools (needs the build, sox, and
# fluidsynth with fluid-soundfont-gm, which the project does not otherwise use):
#   - the piano set decoded by dorvan_benchmarks versus sox decoding the same 66 files to floats;
#   - dorvan-render writing a 60-second three-note piano loop versus FluidSynth rendering the
#     same loop from the MIDI file dorvan-render writes.
# Usage: benchmarks/compare-sound-tools.sh [build folder, default build] [runs, default 3]
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:-$root/build}" && pwd)"
runs="${2:-3}"
render="$build/tools/dorvan-render"
soundfont=/usr/share/sounds/sf2/FluidR3_GM.sf2
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

for tool in sox fluidsynth "$render" "$build/benchmarks/dorvan_benchmarks"; do
    command -v "$tool" > /dev/null || { echo "missing: $tool" >&2; exit 1; }
done
[ -f "$soundfont" ] || { echo "missing: $soundfont (apt install fluid-soundfont-gm)" >&2; exit 1; }

TIMEFORMAT='%R s wall, %U s user, %S s system'

echo "== Piano set decode (CPU time is the fair figure on a shared machine)"
"$build/benchmarks/dorvan_benchmarks" --benchmark_filter=DecodePianoSamples \
    --benchmark_repetitions="$runs" --benchmark_report_aggregates_only=true
for run in $(seq "$runs"); do
    echo -n "sox, one process, 66 files to raw floats: "
    { time sox "$root"/resources/piano/*.ogg -t f32 - > /dev/null; } 2>&1
done

echo "== 60-second three-note piano loop"
"$render" --sound piano --seed 1 --seconds 60 --midi "$work/loop.mid"
for run in $(seq "$runs"); do
    echo -n "dorvan-render: "
    { time "$render" --sound piano --seed 1 --seconds 60 --out "$work/ours.wav"; } 2>&1
    echo -n "fluidsynth:    "
    { time fluidsynth -ni -q -F "$work/fluid.wav" "$soundfont" "$work/loop.mid" > /dev/null 2>&1; } 2>&1
done
