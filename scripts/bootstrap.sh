#!/usr/bin/env bash
# Installs every Debian 12 package that building, testing and running the demo need.
# Run as root. Idempotent: when everything is present it only checks and returns.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools libqt6opengl6-dev qt6-charts-dev qt6-svg-dev
  libqt6svg6 qt6-qpa-plugins
  libcrypto++-dev libpugixml-dev zlib1g-dev libbz2-dev libmuparser-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-liberation fonts-liberation2 fonts-dejavu-core
  xvfb xauth xdotool
  libxcb1-dev x11-xkb-utils
  scdoc dpkg-dev file
)

# libxcb1-dev: the kiosk mode's keyboard grab; x11-xkb-utils: setxkbmap, which the locked session
# uses to switch off the X server's own keys. scdoc turns the manual pages' sources into man pages;
# dpkg-dev and file are what CPack's Debian generator runs to find the package's dependencies.

# Extra packages for `make fuzz` (clang's libFuzzer and sanitizer runtimes) and `make bench`
# (7-Zip for the side-by-side comparison).
for arg in "$@"; do
  case "$arg" in
    --fuzz) packages+=(clang libclang-rt-14-dev) ;;
    --bench) packages+=(p7zip-full) ;;
  esac
done

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

if [ "$(id -u)" -ne 0 ]; then
  SUDO=sudo
else
  SUDO=
fi

echo "bootstrap: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
