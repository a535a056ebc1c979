#!/usr/bin/env bash
# Installs, from Debian's packages, whatever the build, the application and the tests need and
# this machine lacks. Safe to run again: it does nothing when everything is present.
set -euo pipefail
PACKAGES=(
  cmake ninja-build ccache g++ pkg-config lld clang-format
  qt6-base-dev qt6-base-dev-tools qt6-websockets-dev qt6-pdf-dev qt6-httpserver-dev
  qt6-svg-dev libqt6sql6-sqlite qcoro-qt6-dev qtkeychain-qt6-dev librlottie-dev
  libgl-dev libvulkan-dev libfontconfig-dev
  fonts-quicksand fonts-noto-core fonts-dejavu-core fonts-material-design-icons-iconfont
  chromium poppler-utils xvfb xauth dbus
  libbenchmark-dev
)
missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
