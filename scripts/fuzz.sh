#!/usr/bin/env bash
# Builds every libFuzzer target in fuzz/ with clang (ASan + UBSan) and runs each for a bounded time
# over its checked-in seed corpus. Any crash or sanitizer finding fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
targets=()
for f in fuzz/*.cpp; do
  [ -e "$f" ] || continue
  targets+=("$(basename "$f" .cpp)")
done
if [ ${#targets[@]} -eq 0 ]; then
  echo "fuzz: no targets"
  exit 0
fi
CC=clang-14 CXX=clang++-14 cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DKVZ_BUILD_TESTS=OFF -DKVZ_FUZZ=ON >/dev/null
for t in "${targets[@]}"; do
  cmake --build build-fuzz --target "$t" -j"$(nproc)"
done
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
for t in "${targets[@]}"; do
  work="build-fuzz/corpus-$t"
  mkdir -p "$work"
  seeds=()
  [ -d "fuzz/corpus/$t" ] && seeds+=("fuzz/corpus/$t")
  echo "fuzz: $t for ${seconds}s"
  ./build-fuzz/"$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 -print_final_stats=0 \
    -artifact_prefix="build-fuzz/$t-" "$work" "${seeds[@]}" 2>"build-fuzz/$t.log" || {
    tail -n 60 "build-fuzz/$t.log"
    echo "fuzz: $t found a fault"
    exit 1
  }
done
echo "fuzz: all targets clean"
