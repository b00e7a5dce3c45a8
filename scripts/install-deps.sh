#!/usr/bin/env bash
# Installs every Debian package that building, running and testing Lectern needs.
# Run as root (or through sudo); when neither is possible it prints the line to run.
# Packages are installed without their recommended ones, so each one the build, the tests and
# CI use is named here, even where another package only recommends it.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config clang clang-format
  # clang's runtimes: libFuzzer and the sanitizers of the fuzz build (clang only recommends it)
  libclang-rt-dev
  libsdl2-dev libcairo2-dev libpango1.0-dev librsvg2-dev
  libavformat-dev libavcodec-dev libswscale-dev libswresample-dev libavutil-dev libyuv-dev
  libpugixml-dev libzip-dev zlib1g-dev libgtk-3-dev libglib2.0-dev libx11-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-noto-cjk fonts-wqy-microhei
  xvfb xauth xdotool imagemagick poppler-utils openbox x11-utils
  # FFmpeg's own program: the window benchmark's clip and the decoding it is measured against
  ffmpeg
)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
  SUDO=""
elif command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
  SUDO="sudo"
else
  echo "Missing packages. Run as root:" >&2
  echo "  apt-get update && apt-get install -y ${missing[*]}" >&2
  exit 1
fi

export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
