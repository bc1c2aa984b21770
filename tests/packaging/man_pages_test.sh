#!/usr/bin/env bash
# man_pages_test.sh PAGE...: each man page formats without a warning and has the parts a reader
# looks for.
set -euo pipefail
status=0
for page in "$@"; do
  warnings=$(groff -man -Tutf8 -ww -z "$page" 2>&1)
  if [ -n "$warnings" ]; then
    echo "$page: groff warns:"
    echo "$warnings"
    status=1
  fi
  for part in NAME SYNOPSIS DESCRIPTION OPTIONS FILES "SEE ALSO"; do
    if ! grep -q "^\.SH $part\$" "$page"; then
      echo "$page: no $part section"
      status=1
    fi
  done
done
exit $status
