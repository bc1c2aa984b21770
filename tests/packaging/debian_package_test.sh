#!/usr/bin/env bash
# debian_package_test.sh BUILD_DIR: builds the .deb from the build with CPack, installs it with dpkg
# and runs both programs from /usr. The install happens in a private mount namespace whose /usr,
# /var and /etc are throw-away overlays, so the machine is left as it was and parallel runs do not
# meet. Without the privilege for that (root, or a container), the test skips and says why.
set -euo pipefail
build=$1
here=$(cd "$(dirname "$0")" && pwd)

skip() {
  echo "skipped: $*"
  exit 77
}
for tool in cpack dpkg dpkg-deb unshare; do
  command -v "$tool" >/dev/null 2>&1 || skip "$tool is not installed here"
done
if [ "$(id -u)" -ne 0 ]; then
  skip "installing a package needs root (or a container where the tests run as root)"
fi
if ! unshare --mount true 2>/dev/null; then
  skip "no private mount namespace here (unshare --mount refused), so the package is not installed"
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
if ! cpack -G DEB -B "$work/out" --config "$build/CPackConfig.cmake" >"$work/cpack.log" 2>&1; then
  cat "$work/cpack.log"
  exit 1
fi
deb=$(ls "$work"/out/qimtara_*.deb)
echo "built $(basename "$deb")"

# The dependencies the issue names, and the Qt libraries found by dpkg-shlibdeps.
depends=$(dpkg-deb -f "$deb" Depends)
for package in fonts-hosny-amiri fonts-dejavu-core fonts-dejavu-extra qt6-qpa-plugins libqt6core6 libqt6widgets6; do
  if [[ $depends != *"$package"* ]]; then
    echo "Depends lacks $package: $depends"
    exit 1
  fi
done

unshare --mount "$here/install_in_overlay.sh" "$deb" "$work"
