#!/bin/sh
# Runs every benchmark binary in the given folder; each prints its own RATIO lines.
set -eu
dir=$1
status=0
for exe in "$dir"/bench_*; do
  [ -x "$exe" ] || continue
  echo "== $(basename "$exe")"
  "$exe" --benchmark_min_time=0.2 --benchmark_color=false || status=1
done
exit $status
