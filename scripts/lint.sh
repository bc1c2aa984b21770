#!/usr/bin/env bash
# clang-tidy with the project's .clang-tidy over our own sources, using the given build's compile commands. Every
# finding is an error (.clang-tidy lists the checks and the findings accepted, with their reasons), so the script
# fails on the first file with one, after the rest have been checked.
#   scripts/lint.sh [BUILD] [BASE]
# With BASE (a commit), only the sources changed since BASE are checked, and those that include a changed header.
set -euo pipefail
build=${1:-build/test}
base=${2:-}
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
cmake --build "$build" -j "$(nproc)" >/dev/null # the generated sources the compile commands name

if [[ -z $base ]]; then
  mapfile -t files < <(git ls-files 'src/*.cpp')
else
  mapfile -t changed < <(git diff --name-only --diff-filter=d "$base" -- 'src/*.cpp' 'src/*.h')
  files=()
  for file in "${changed[@]}"; do
    case $file in
    *.cpp) files+=("$file") ;;
    *.h) mapfile -t -O "${#files[@]}" files < <(git grep -l -F "#include \"${file#src/}\"" -- 'src/*.cpp') ;;
    esac
  done
  mapfile -t files < <(printf '%s\n' "${files[@]}" | sort -u | sed '/^$/d')
fi
echo "clang-tidy over ${#files[@]} files"
[[ ${#files[@]} -gt 0 ]] || exit 0
printf '%s\0' "${files[@]}" | xargs -0 -n 1 -P "$(nproc)" clang-tidy -p "$build" --quiet
