#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, only those that
# are missing. Runs apt-get through sudo when not root.
set -euo pipefail

packages=(
  cmake
  ninja-build
  g++
  binutils
  libgtest-dev
  libbenchmark-dev
  libncurses-dev
  tmux
  util-linux
  # localedef, for the tests that build a comma locale of their own
  locales
  # the second compiler of the warning builds
  clang
  # a real xterm for the Alt test: the X server, the terminal, key presses
  xvfb
  xterm
  xdotool
  # the window of pixels: SDL2 and SDL2_ttf for the window, fontconfig and
  # FreeType to find and draw the DejaVu fonts, libpng for pictures of the
  # screen
  libsdl2-dev
  libsdl2-ttf-dev
  libfontconfig-dev
  libfreetype-dev
  fonts-dejavu-core
  libpng-dev
)

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$package")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  as_root=()
elif command -v sudo >/dev/null 2>&1; then
  as_root=(sudo)
else
  echo "error: need root or sudo to install ${missing[*]}" >&2
  exit 1
fi
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
