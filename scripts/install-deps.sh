#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, only those that
# are missing. Runs apt-get through sudo when not root.
#
#   scripts/install-deps.sh                the build and the tests
#   scripts/install-deps.sh --screenshots  also what scripts/screenshots.sh needs
set -euo pipefail

packages=(
  cmake
  ninja-build
  g++
  # cc, for the C program that the install test builds against the library
  gcc
  binutils
  libgtest-dev
  libbenchmark-dev
  libncurses-dev
  tmux
  util-linux
  # localedef, for the tests that build a comma locale of their own
  locales
  # the second compiler of the warning builds, and of the fuzz harnesses
  # with libFuzzer and the sanitizers' run-time (scripts/fuzz.sh)
  clang
  libclang-rt-14-dev
  # a real xterm for the Alt test: the X server, the terminal, key presses
  xvfb
  xterm
  xdotool
  # printing: the pages drawn with cairo in DejaVu Sans Mono, the jobs sent
  # through libcups; the tests start a scheduler of their own and read the
  # PDF back with poppler's tools
  libcairo2-dev
  libcups2-dev
  fonts-dejavu-core
  cups-daemon
  printer-driver-cups-pdf
  poppler-utils
  # the man pages, formatted with groff's warnings on
  man-db
  groff-base
  # the Debian package: dpkg-shlibdeps computes its dependencies, file is
  # how CPack tells binaries; pkg-config reads the library's .pc file
  dpkg-dev
  file
  pkgconf
  # the journal's test reads it back with hledger; benchmarks/output_speed.sh
  # times both tools on it
  hledger
  ledger
  # the window of pixels: SDL2 for the window, fontconfig and
  # FreeType to find and draw the DejaVu fonts, libpng for pictures of the
  # screen
  libsdl2-dev
  libfontconfig-dev
  libfreetype-dev
  libpng-dev
)

case "${1:-}" in
  "") ;;
  --screenshots)
    # tmux's screens drawn as pictures by tools/screen_png: GNU Unifont as
    # a console font, a glyph for every character the program shows
    packages+=(psf-unifont)
    ;;
  *)
    echo "usage: $0 [--screenshots]" >&2
    exit 2
    ;;
esac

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
