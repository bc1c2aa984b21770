#!/usr/bin/env bash
# The full 32-bit polynomial run as a whole process, cold, against a PARI/GP script that counts the
# primes and the longest run of prime values over the same n(n+1)+41, n = -46340..46339: both
# answers checked equal, then medians of interleaved runs and their ratio. Without gp it says so
# and does nothing (gp is for this comparison only, never for building or running).
# Usage: whole_run_vs_gp.sh QIMTARA_CLI [RUNS]
set -euo pipefail
cli=$1
runs=${2:-21}

if ! command -v gp >/dev/null 2>&1; then
  echo "== whole run against gp: skipped, gp not found (Debian package pari-gp)"
  exit 0
fi

script=$(mktemp --suffix=.gp)
trap 'rm -f "$script"' EXIT
cat >"$script" <<'GP'
c = 0; best = 0; cur = 0;
for (n = -46340, 46339, v = n * (n + 1) + 41; if (v > 0 && isprime(v), c++; cur++; if (cur > best, best = cur), cur = 0));
print(c, " ", best);
quit
GP

ours=(run --n -46340 --k 1 --p 41 --m 46339 --box MemoLog)

# The summary's line 8 ends with the longest run, line 9 with the number of primes.
summary=$("$cli" "${ours[@]}")
longest=$(sed -n 8p <<<"$summary" | grep -Eo '[0-9]+$')
count=$(sed -n 9p <<<"$summary" | grep -Eo '[0-9]+$')
read -r gpCount gpLongest < <(gp -q -f "$script")
if [ "$count $longest" != "$gpCount $gpLongest" ]; then
  echo "== whole run against gp: answers differ (qimtara $count primes, run $longest; gp $gpCount, $gpLongest)" >&2
  exit 1
fi

# Wall time of one process in microseconds, from bash's own clock (no process of its own).
elapsed() {
  local start=$EPOCHREALTIME
  "$@" >/dev/null
  local end=$EPOCHREALTIME
  echo $(((${end/./} - ${start/./})))
}

oursTimes=()
gpTimes=()
for ((i = 0; i < runs; i++)); do
  oursTimes+=("$(elapsed "$cli" "${ours[@]}")")
  gpTimes+=("$(elapsed gp -q -f "$script")")
done

median() { printf '%s\n' "$@" | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
oursMedian=$(median "${oursTimes[@]}")
gpMedian=$(median "${gpTimes[@]}")
echo "== whole run against gp ($runs interleaved runs each, $count primes, longest run $longest)"
awk -v a="$oursMedian" -v b="$gpMedian" 'BEGIN {
  printf "qimtara-cli run, full 32-bit range: %.1f ms (median)\n", a / 1000
  printf "gp script, same values:             %.1f ms (median)\n", b / 1000
  printf "ratio: %.2fx gp\n", a / b
}'
