#!/usr/bin/env bash
# Draws the wordmark logo (2113 x 512, transparent) with ImageMagick in the embedded typeface.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
font="$root/resources/ui/SpaceGrotesk-Medium.ttf"
out="$root/resources/ui/logo.png"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

[ -f "$font" ] || "$root/tools/fetch-font.sh"

# The letters as an alpha mask, then a silver gradient poured through it.
convert -size 2113x512 xc:black -font "$font" -pointsize 400 -kerning 24 \
    -fill white -gravity center -annotate +0+10 "DORVAN" "$work/mask.png"
convert -size 2113x512 gradient:'#F4F5FA-#9AA0B4' "$work/fill.png"
convert "$work/fill.png" "$work/mask.png" -alpha off -compose CopyOpacity -composite \
    -define png:exclude-chunks=date,time -strip "PNG32:$out"
identify "$out"
