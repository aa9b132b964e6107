#!/usr/bin/env bash
# Installs what is missing, builds the Release stand-alone app and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."

tools/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build --target DorvanChords_Standalone dorvan-render

app="build/DorvanChords_artefacts/Release/Standalone/Dorvan Chord Randomizer"

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "Built: $app"
    echo "There is no display here. Start the app on a desktop, or headless with:"
    echo "    xvfb-run -a \"$app\""
    exit 0
fi

exec "$app" "$@"
