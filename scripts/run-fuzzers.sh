#!/usr/bin/env bash
# Runs every libFuzzer target of a folder for a bounded time, each from its committed seed corpus.
# A crash keeps its input under build/fuzz/artifacts/ and fails the run.
set -uo pipefail
folder=$1
seconds=${2:-60}
root=$(cd "$(dirname "$0")/.." && pwd)
artifacts=$root/build/fuzz/artifacts
work=$root/build/fuzz/corpus-work
mkdir -p "$artifacts" "$work"

status=0
shopt -s nullglob
for target in "$folder"/fuzz_*; do
  [ -x "$target" ] || continue
  name=$(basename "$target")
  seeds=$root/fuzz/corpus/${name#fuzz_}
  corpus=$work/${name#fuzz_}
  mkdir -p "$corpus"
  [ -d "$seeds" ] && cp -n "$seeds"/* "$corpus"/ 2>/dev/null
  log=$work/$name.log
  ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
    "$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$artifacts/$name-" "$corpus" >"$log" 2>&1
  rc=$?
  runs=$(grep -Eo 'stat::number_of_executed_units: *[0-9]+' "$log" | grep -Eo '[0-9]+$' | tail -n 1)
  if [ $rc -eq 0 ]; then
    echo "$name: ${runs:-?} inputs in ${seconds}s, no failure"
  else
    echo "$name: FAILED (exit $rc) after ${runs:-?} inputs; see $log and $artifacts"
    grep -E 'ERROR|runtime error|SUMMARY' "$log" | head -n 5
    status=1
  fi
done
exit $status
