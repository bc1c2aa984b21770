#!/usr/bin/env bash
# lintian_test.sh BUILD_DIR [PACKAGE:TAG...]: builds the .deb files and checks them with lintian:
# no error and no warning, pedantic and informational tags shown for the reader. A PACKAGE:TAG
# given here is a warning the build is known to leave, and the test says so instead of failing.
set -euo pipefail
build=$1
shift
here=$(cd "$(dirname "$0")" && pwd)
for tool in cpack lintian; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "skipped: $tool is not installed here"
    exit 77
  fi
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$here/build_packages.sh" "$build" "$work/out"
# lintian warns on stderr that it runs as root (the tests do in a container): only its tags count.
lintian_status=0
lintian --pedantic --display-info "$work"/out/*.deb >"$work/tags" 2>"$work/lintian.log" || lintian_status=$?
cat "$work/tags"
if [ "$lintian_status" -gt 1 ]; then # 1 means tags were found, more a failure of lintian itself
  cat "$work/lintian.log"
  exit 1
fi

status=0
while read -r severity package tag _; do
  [[ $severity == E: || $severity == W: ]] || continue
  package=${package%:}
  known=false
  for left in "$@"; do
    [ "$left" = "$package:$tag" ] && known=true
  done
  if $known; then
    echo "known: $package $tag (see tests/packaging/CMakeLists.txt)"
  else
    echo "lintian: $severity $package $tag"
    status=1
  fi
done <"$work/tags"
exit $status
