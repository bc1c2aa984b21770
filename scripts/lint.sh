#!/usr/bin/env bash
# Runs clang-tidy with the project's .clang-tidy over our own sources, using the given build's compile commands.
set -euo pipefail
build=${1:-build/dev}
root=$(cd "$(dirname "$0")/.." && pwd)
cmake --build "$build" -j "$(nproc)" >/dev/null
mapfile -t files < <(cd "$root" && git ls-files 'src/*.cpp')
status=0
for file in "${files[@]}"; do
  clang-tidy -p "$build" --quiet "$root/$file" 2>/dev/null || status=1
done
exit $status
