#!/usr/bin/env bash
# Runs the DIB benchmark and the same conversions through ImageMagick's convert on the same 4000 x 3000
# picture, in the same run, and prints ImageMagick's time divided by ours for each row (above 1: we are
# ahead). ImageMagick's times include its start-up and reading and writing files; ours are in memory.
# Usage: bench/compare-imagemagick.sh [BUILD_DIR]   (BUILD_DIR built with -DKVZ_BUILD_BENCH=ON)
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build-test}"
bench="$build/DIBBench"
convert="${KVZ_CONVERT:-/usr/bin/convert}" # the Debian package's convert
[ -x "$bench" ] || { echo "no $bench: build with -DKVZ_BUILD_BENCH=ON first" >&2; exit 2; }
[ -x "$convert" ] || { echo "no ImageMagick convert at $convert (package imagemagick)" >&2; exit 2; }
runs="${KVZ_RUNS:-3}"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

KVZ_DIB_BENCH_SAVE="$tmp/in.bmp" "$bench" --benchmark_format=csv --benchmark_min_time=0.5 \
  >"$tmp/ours.csv" 2>/dev/null

# Inputs for the compression rows, made by ImageMagick itself (not timed).
"$convert" "$tmp/in.bmp" +dither -colors 256 BMP3:"$tmp/in8.bmp"
"$convert" "$tmp/in.bmp" +dither -colors 16 BMP3:"$tmp/in4.bmp"
"$convert" "$tmp/in8.bmp" -compress RLE BMP3:"$tmp/rle8.bmp"
"$convert" "$tmp/in4.bmp" -compress RLE BMP3:"$tmp/rle4.bmp"

# The best of $runs wall-clock times of a command, in milliseconds.
best_ms() {
  local best=""
  for _ in $(seq "$runs"); do
    local start end ms
    start=$(date +%s%N)
    "$@" >/dev/null 2>&1
    end=$(date +%s%N)
    ms=$(( (end - start) / 1000000 ))
    if [ -z "$best" ] || [ "$ms" -lt "$best" ]; then best=$ms; fi
  done
  echo "$best"
}

# Our time in milliseconds for a benchmark name (csv: name,iterations,real_time,cpu_time,time_unit,...).
ours_ms() {
  awk -F, -v name="\"$1\"" '$1 == name { t = $3; if ($5 == "us") t /= 1000; if ($5 == "ns") t /= 1e6; print t }' \
    "$tmp/ours.csv"
}

row() { # label, our benchmark(s) joined by +, ImageMagick command...
  local label="$1" names="$2"
  shift 2
  local ours=0 name
  for name in ${names//+/ }; do
    ours=$(awk -v a="$ours" -v b="$(ours_ms "$name")" 'BEGIN { print a + b }')
  done
  local theirs
  theirs=$(best_ms "$@")
  awk -v l="$label" -v o="$ours" -v t="$theirs" \
    'BEGIN { printf "%-22s %10.1f %14.1f %8.1fx\n", l, o, t, (o > 0 ? t / o : 0) }'
}

printf "%-22s %10s %14s %9s\n" "operation" "ours (ms)" "convert (ms)" "ratio"
row "24 -> 8 bits" BM_To8Bits "$convert" "$tmp/in.bmp" +dither -colors 256 BMP3:"$tmp/o.bmp"
row "24 -> 4 bits" BM_To4Bits "$convert" "$tmp/in.bmp" +dither -colors 16 BMP3:"$tmp/o.bmp"
row "greyscale 8 bits" BM_Greyscale8 "$convert" "$tmp/in.bmp" -colorspace Gray BMP3:"$tmp/o.bmp"
row "negative" BM_Negative "$convert" "$tmp/in.bmp" -negate BMP3:"$tmp/o.bmp"
row "compress 8 bits" BM_Compress/8 "$convert" "$tmp/in8.bmp" -compress RLE BMP3:"$tmp/o.bmp"
row "compress 4 bits" BM_Compress/4 "$convert" "$tmp/in4.bmp" -compress RLE BMP3:"$tmp/o.bmp"
row "decompress 8 bits" BM_Decompress/8 "$convert" "$tmp/rle8.bmp" -compress None BMP3:"$tmp/o.bmp"
row "decompress 4 bits" BM_Decompress/4 "$convert" "$tmp/rle4.bmp" -compress None BMP3:"$tmp/o.bmp"
row "load" BM_LoadFromStream "$convert" "$tmp/in.bmp" null:
row "load + save" BM_LoadFromStream+BM_SaveToStream "$convert" "$tmp/in.bmp" BMP3:"$tmp/o.bmp"
