#!/bin/sh
# Runs every benchmark binary in the given folder; each prints its own RATIO lines.
# Repetitions of a binary's benchmarks run interleaved, so a busy spell of the
# machine does not land on one side of a ratio.
set -eu
dir=$1
status=0
for exe in "$dir"/bench_*; do
  [ -x "$exe" ] || continue
  echo "== $(basename "$exe")"
  "$exe" --benchmark_min_time=0.2 --benchmark_color=false --benchmark_enable_random_interleaving=true || status=1
done
exit $status
