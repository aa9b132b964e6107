#!/usr/bin/env bash
# Builds the unit tests with sanitizers and runs them.
#   tools/sanitize.sh              AddressSanitizer + UndefinedBehaviorSanitizer, every unit test
#   tools/sanitize.sh thread       ThreadSanitizer, the real-time stress tests
set -euo pipefail
cd "$(dirname "$0")/.."

kind="${1:-address,undefined}"
dir="build-$(echo "$kind" | tr ',' '-')"

cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDORVAN_SANITIZE="$kind" \
    -DDORVAN_BUILD_PLUGINS=OFF -DDORVAN_BUILD_BENCHMARKS=OFF
cmake --build "$dir" --target dorvan_tests

export ASAN_OPTIONS="detect_leaks=0:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1"

if [ "$kind" = "thread" ]; then
    "$dir/tests/dorvan_tests" --gtest_filter='RealtimeSafety.*:Sequencer.BusyLock*'
else
    "$dir/tests/dorvan_tests"
fi
