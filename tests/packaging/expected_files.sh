# The files an install puts under its prefix, one a line, links marked
# "NAME -> TARGET", for the install and the package suites.
# shellcheck shell=bash

# expected_files LIBDIR VERSION
expected_files() {
  local libdir=$1 version=$2 side
  cat <<LIST
bin/saldora
$libdir/libsdrlib11.so.$version
$libdir/libsdrlib11.so.1 -> libsdrlib11.so.$version
$libdir/libsdrlib11.so -> libsdrlib11.so.1
$libdir/saldora/libsaldoraplatform.so
$libdir/saldora/libsaldorapixel.so
$libdir/pkgconfig/sdrlib11.pc
include/sdrlib11.h
share/doc/saldora/examples/1992.SDO
share/doc/saldora/examples/1992.txt
share/man/man1/saldora.1.gz
share/man/man3/sdrlib11.3.gz
share/applications/saldora.desktop
share/icons/hicolor/scalable/apps/saldora.svg
LIST
  for side in 32 48 64; do echo "share/icons/hicolor/${side}x${side}/apps/saldora.png"; done
}

# installed_files ROOT: what is under ROOT, in the same form.
installed_files() {
  (cd "$1" && find . \( -type f -o -type l \) | sed 's@^\./@@' | while read -r file; do
    if [ -L "$file" ]; then echo "$file -> $(readlink "$file")"; else echo "$file"; fi
  done)
}
