#!/usr/bin/env bash
# bash_completion_test.sh SCRIPT PROGRAM: what qimtara-cli's completion offers at the cursor, one named
# row per case. SCRIPT is the one the build wrote from PROGRAM's commands.
set -euo pipefail
# shellcheck source=/dev/null
source "$1"
compopt() { :; } # only meaningful inside a real completion; here the offers are what counts

folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
mkdir "$folder/Dat"
touch "$folder/Quran.cds" "$folder/Query.txt"

status=0
# check NAME LINE EXPECTED: LINE is what was typed up to the cursor (a final blank starts a new word).
check() {
  local name=$1 line=$2 expected=$3 got
  read -ra COMP_WORDS <<<"$line"
  if [[ $line == *' ' ]]; then COMP_WORDS+=(""); fi
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  COMPREPLY=()
  _qimtara_cli
  got=$(printf '%s\n' "${COMPREPLY[@]}" | sort | paste -sd ' ')
  if [ "$got" != "$expected" ]; then
    echo "$name: after '$line' offers '$got', expected '$expected'"
    status=1
  fi
}

check CommandsByPrefix "qimtara-cli r" "reverse run"
# Every command that --help lists (its lines "  NAME ARGUMENTS" under "Commands:").
commands=$("$2" --help | sed -n '/^Commands:/,/^$/p' | grep -E '^  [a-z]' | awk '{print $1}' | sort | paste -sd ' ')
check EveryCommandOffered "qimtara-cli " "$(printf '%s\n' --help --version $commands | sort | paste -sd ' ')"
check GlobalOptions "qimtara-cli --v" "--version"
check OptionOfRun "qimtara-cli run --f" "--format"
check HelpOfEveryCommand "qimtara-cli primes --h" "--help"
check ChoicesOfFormat "qimtara-cli run --format " "csv json text"
check ChoicesOfSeparator "qimtara-cli eval --decimal-separator l" "locale"
check BoxNames "qimtara-cli run --box Memo" "MemoDistance MemoIndicePrime MemoLog MemoPrime MemoVal"
check NoGuessForANumber "qimtara-cli run --n " ""
check FileForCds "qimtara-cli cds $folder/Qu" "$folder/Query.txt $folder/Quran.cds"
check FileForTable "qimtara-cli progressions --table $folder/Qur" "$folder/Quran.cds"
check FolderForTables "qimtara-cli tables $folder/" "$folder/Dat"
check NothingForAText "qimtara-cli isprime 7" ""
exit $status
