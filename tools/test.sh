#!/usr/bin/env bash
# Installs what is missing, builds everything with the tests and runs them all with CTest.
set -euo pipefail
cd "$(dirname "$0")/.."

tools/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build
(cd build && ctest --output-on-failure "$@")
