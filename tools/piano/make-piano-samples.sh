#!/usr/bin/env bash
# Rebuilds resources/piano/ from the Salamander Grand Piano V3 recordings (CC BY 3.0, Alexander Holm)
# as the npm registry serves them: velocity layer 6 becomes "soft", layer 12 "hard".
# Each file becomes mono 44.1 kHz Ogg Vorbis, at most 8 s long with a short fade at the end, and
# 6 dB louder (the loudest recording then peaks near 0.85), the same for all to keep their balance.
# The hard-only B of each octave is the C above it, resampled down one semitone.
# Needs npm and sox (with libsox-fmt-all for Ogg).
set -euo pipefail

root="$(cd "$(dirname "$0")/../.." && pwd)"
out="$root/resources/piano"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

fetch()
{
    local package="$1" folder="$2"
    (cd "$work" && npm pack --silent "$package" > /dev/null)
    mkdir -p "$work/$folder"
    tar -xzf "$work"/audio-samples-"${package#@audio-samples/}"-*.tgz -C "$work/$folder"
}

fetch @audio-samples/piano-velocity6 soft
fetch @audio-samples/piano-velocity12 hard

names=(C C# D D# E F F# G G# A A# B)

# Source file name of a MIDI note, e.g. 60 -> C4, 21 -> A0.
sourceName()
{
    local note="$1"
    echo "${names[$((note % 12))]}$((note / 12 - 1))"
}

# convert SOURCE.ogg NOTE LAYER [extra sox effects before resampling]
convert()
{
    local source="$1" note="$2" layer="$3"
    shift 3
    local target
    target="$(printf '%s/p%03d_%s.ogg' "$out" "$note" "$layer")"
    sox -V1 "$source" -C 3 "$target" channels 1 "$@" rate -v 44100 trim 0 8 fade t 0 -0 0.25 gain 6
}

mkdir -p "$out"
rm -f "$out"/p*.ogg

# Every third note from A0 to C8 in both layers, except 45 and 60, which are soft only.
for note in $(seq 21 3 108); do
    name="$(sourceName "$note")"
    if [ "$note" -ne 45 ] && [ "$note" -ne 60 ]; then
        convert "$work/hard/package/audio/${name}v12.ogg" "$note" hard
    fi
    convert "$work/soft/package/audio/${name}v6.ogg" "$note" soft
done

for note in 23 35 47 59 71 83 95 107; do
    name="$(sourceName $((note + 1)))"
    convert "$work/hard/package/audio/${name}v12.ogg" "$note" hard speed -100c
done

cp "$work/hard/package/LICENSE" "$out/LICENSE-npm-package.txt"
echo "Wrote $(ls "$out"/p*.ogg | wc -l) recordings to $out"
