#!/bin/sh
# Runs every fuzzer of BUILD/fuzzers for SECONDS each, from its seeds and regression inputs.
# The corpus grows in BUILD/fuzz-runs/<name>/corpus (the seeds in the tree stay small); a crash,
# hang (-timeout) or runaway memory use (-rss_limit_mb) is kept in BUILD/fuzz-runs/<name>/findings
# and the run goes on. Exits 1 when anything was found. FUZZ_JOBS sets the parallel jobs of each.
set -eu
build=$1
seconds=${2:-60}
jobs=${FUZZ_JOBS:-2}
here=$(cd "$(dirname "$0")" && pwd)
found=0
for bin in "$build"/fuzzers/fuzz_*; do
  name=${bin##*/fuzz_}
  work="$build/fuzz-runs/$name"
  mkdir -p "$work/corpus" "$work/findings"
  inputs="$work/corpus $here/corpus/$name"
  [ -d "$here/regressions/$name" ] && inputs="$inputs $here/regressions/$name"
  # Words of the input's language (keys, names, edge numbers) that random bytes seldom hit.
  dict=""
  [ -f "$here/dict/$name.dict" ] && dict="-dict=$here/dict/$name.dict"
  start=$(date +%s)
  # shellcheck disable=SC2086
  "$bin" -fork="$jobs" -ignore_crashes=1 -ignore_timeouts=1 -ignore_ooms=1 \
    -max_total_time="$seconds" -max_len=4096 -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="$work/findings/" $dict $inputs >"$work/log.txt" 2>&1 || true
  elapsed=$(($(date +%s) - start))
  last=$(grep -E '^#[0-9]+' "$work/log.txt" | tail -n 1 || true)
  execs=$(printf '%s' "$last" | sed -n 's/^#\([0-9]*\).*/\1/p')
  cov=$(printf '%s' "$last" | sed -n 's/.* cov: \([0-9]*\).*/\1/p')
  ft=$(printf '%s' "$last" | sed -n 's/.* ft: \([0-9]*\).*/\1/p')
  findings=$(find "$work/findings" -type f | wc -l)
  [ "$findings" -gt 0 ] && found=1
  echo "$name: ${execs:-?} executions in ${elapsed} s, cov ${cov:-?}, ft ${ft:-?}, findings $findings"
  find "$work/findings" -type f | sort | sed 's/^/  /'
done
exit $found
