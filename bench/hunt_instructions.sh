#!/usr/bin/env bash
# The hunt's instructions, counted by callgrind (the same count on a busy machine as on an idle
# one), for the whole process on the box a = 1, b = -9999..9999, c = -10000..10000 on one thread:
# the rows checked against the known best ten, then the count against the goal, half of the
# 1,769,843,677 instructions the engine took before the shared best K and the likely triples
# (commit 22ac420, counted on the test build, -O2; give that build's program for the exact
# comparison). Without valgrind it says so and does nothing.
# Usage: hunt_instructions.sh QIMTARA_CLI
set -euo pipefail
cli=$1
before=1769843677

if ! command -v valgrind >/dev/null 2>&1; then
  echo "== hunt instructions: skipped, valgrind not found"
  exit 0
fi

# n² + n + 41 at n − 30 .. n − 39: runs 71 to 80, 40 distinct primes each.
expected='a    b     c  run  distinct  overflow
1  -79  1601   80        40        no
1  -77  1523   79        40        no
1  -75  1447   78        40        no
1  -73  1373   77        40        no
1  -71  1301   76        40        no
1  -69  1231   75        40        no
1  -67  1163   74        40        no
1  -65  1097   73        40        no
1  -63  1033   72        40        no
1  -61   971   71        40        no'

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
valgrind --tool=callgrind --callgrind-out-file="$work/out" "$cli" hunt --a 1 --b -9999:9999 --c -10000:10000 \
  --threads 1 >"$work/rows" 2>"$work/log"
if [[ "$(cat "$work/rows")" != "$expected" ]]; then
  echo "== hunt instructions: the rows differ from the known best ten"
  exit 1
fi
count=$(grep -Eo 'refs: *[0-9,]+' "$work/log" | tr -d ', ' | cut -d: -f2)
echo "== hunt instructions: $count (the engine before: $before, ratio $(awk -v a="$count" -v b="$before" \
  'BEGIN { printf "%.3f", a / b }'), goal at most 0.5)"
[[ $((count * 2)) -le $before ]]
