#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test, then the fuzzers for a bounded time.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake -S . -B build-test -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKVZ_BUILD_TESTS=ON -DKVZ_BUILD_BENCH=ON >/dev/null
cmake --build build-test -j"$(nproc)"
export QT_QPA_PLATFORM=offscreen
(cd build-test && ctest --output-on-failure -j"$(nproc)")
bash scripts/fuzz.sh "${KVZ_FUZZ_SECONDS:-60}"
