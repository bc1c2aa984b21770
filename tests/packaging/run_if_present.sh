#!/usr/bin/env bash
# run_if_present.sh TOOL COMMAND...: runs COMMAND, or skips (exit 77, which CTest counts as a skip)
# with a message when TOOL is not installed.
set -euo pipefail
tool=$1
shift
if ! command -v "$tool" >/dev/null 2>&1; then
  echo "skipped: $tool is not installed here"
  exit 77
fi
exec "$@"
