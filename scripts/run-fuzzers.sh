#!/usr/bin/env bash
# Runs every libFuzzer target of a folder for a bounded time, each from its committed seed corpus, in two
# passes: AddressSanitizer's usual fill of new memory, then new memory filled with zeros (a zero byte is a
# valid digit or length, so reads past a record's end go on instead of stopping at the first fill byte).
# Each input is bounded in time and memory, so a blow-up (quadratic time, an allocation out of proportion
# to the input) fails the run like a crash. A failing input is kept under build/fuzz/artifacts/.
# fuzz/<target>.options may hold extra libFuzzer flags for one target (e.g. a larger -max_len).
set -uo pipefail
folder=$1
seconds=${2:-60}
root=$(cd "$(dirname "$0")/.." && pwd)
artifacts=$root/build/fuzz/artifacts
work=$root/build/fuzz/corpus-work
mkdir -p "$artifacts" "$work"

# Per input: 5 s is far above any honest input of the sizes fuzzed here, even under the sanitizers.
bounds=(-timeout=5 -rss_limit_mb=1024 -malloc_limit_mb=512)
first_pass=$((seconds - seconds / 2))
second_pass=$((seconds / 2))

# run_pass NAME TARGET CORPUS SECONDS ASAN_EXTRA FLAGS...
run_pass() {
  local name=$1 target=$2 corpus=$3 time=$4 asan_extra=$5
  shift 5
  local log=$work/$name.log
  ASAN_OPTIONS=detect_leaks=1${asan_extra:+:$asan_extra} UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
    "$target" -max_total_time="$time" "${bounds[@]}" "$@" -print_final_stats=1 \
    -artifact_prefix="$artifacts/$name-" "$corpus" >"$log" 2>&1
  local rc=$?
  local runs
  runs=$(grep -Eo 'stat::number_of_executed_units: *[0-9]+' "$log" | grep -Eo '[0-9]+$' | tail -n 1)
  if [ $rc -eq 0 ]; then
    echo "$name: ${runs:-?} inputs in ${time}s, no failure"
    return 0
  fi
  echo "$name: FAILED (exit $rc) after ${runs:-?} inputs; see $log and $artifacts"
  grep -E 'ERROR|runtime error|SUMMARY|timeout|out-of-memory|malloc' "$log" | head -n 5
  return 1
}

status=0
shopt -s nullglob
for target in "$folder"/fuzz_*; do
  [ -x "$target" ] || continue
  name=$(basename "$target")
  seeds=$root/fuzz/corpus/${name#fuzz_}
  corpus=$work/${name#fuzz_}
  mkdir -p "$corpus"
  [ -d "$seeds" ] && cp -n "$seeds"/* "$corpus"/ 2>/dev/null
  extra=()
  [ -f "$root/fuzz/$name.options" ] && read -r -a extra <"$root/fuzz/$name.options"
  run_pass "$name" "$target" "$corpus" "$first_pass" "" "${extra[@]}" || status=1
  [ "$second_pass" -gt 0 ] || continue
  run_pass "$name-zero-fill" "$target" "$corpus" "$second_pass" \
    "malloc_fill_byte=0:max_malloc_fill_size=16777216" "${extra[@]}" || status=1
done
exit $status
