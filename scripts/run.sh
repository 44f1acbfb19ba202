#!/usr/bin/env bash
# Installs what is missing, makes a release build and starts the program.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release -DKVZ_BUILD_TESTS=OFF >/dev/null
cmake --build build-release --target kvizorium -j"$(nproc)"
exec ./build-release/kvizorium
