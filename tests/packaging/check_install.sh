#!/usr/bin/env bash
# The install into a temporary prefix: every file where it belongs and
# nothing else, the library's SONAME, run paths that find the libraries
# from wherever the prefix is moved, the pkg-config file, a tiny C program
# and a C++ one built against the installed header and library through
# pkg-config, an install by DESTDIR, and the desktop entry with its icons.
#
# usage: check_install.sh CMAKE BUILD_DIR LIBDIR VERSION CXX [COMPILER_FLAGS]
# COMPILER_FLAGS are given to the C and C++ compilers, as a build with
# sanitizers needs them in the programs that link its library.
set -u
cmake=$1
build=$(realpath -- "$2")
libdir=$3
version=$4
cxx=$5
read -r -a flags <<<"${6:-}"
here=$(dirname "$0")
# shellcheck source=check_helpers.sh
source "$here/check_helpers.sh"
# shellcheck source=expected_files.sh
source "$here/expected_files.sh"
check_suite saldora-install
export LC_ALL=C.UTF-8

prefix=$tmp/prefix
if ! "$cmake" --install "$build" --prefix "$prefix" >"$tmp/install.log" 2>&1; then
  cat "$tmp/install.log"
  fail "cmake --install into $prefix"
  finish
fi
pass "cmake --install into a temporary prefix"

expected_files "$libdir" "$version" >"$tmp/expected.txt"
installed_files "$prefix" >"$tmp/installed.txt"
check_lists "every file is where it belongs, and there is nothing else" "$tmp/expected.txt" "$tmp/installed.txt"

# --- The libraries and their run paths ---------------------------------------
dynamic() { readelf -d "$1" 2>/dev/null; }
library=$prefix/$libdir/libsdrlib11.so.$version
check "the library's SONAME is libsdrlib11.so.1" grep -qF "Library soname: [libsdrlib11.so.1]" <(dynamic "$library")
check "the program needs libsdrlib11.so.1" grep -qF "Shared library: [libsdrlib11.so.1]" <(dynamic "$prefix/bin/saldora")
for file in "$prefix/bin/saldora" "$library" "$prefix/$libdir/saldora/libsaldoraplatform.so" \
  "$prefix/$libdir/saldora/libsaldorapixel.so"; do
  name=${file#"$prefix"/}
  check "$name has no run path into the build folder" not grep -qF "$build" <(dynamic "$file")
  check "$name has no absolute run path" not grep -qE 'R(UN)?PATH.*\[/' <(dynamic "$file")
done
check_equal "the installed program starts" "saldora $version" "$("$prefix/bin/saldora" --version 2>&1 | cut -d' ' -f1-2)"

# The prefix moved elsewhere still runs, on its own libraries.
moved=$tmp/moved
mv "$prefix" "$moved"
check_equal "moved, the program still starts" "saldora $version" "$("$moved/bin/saldora" --version 2>&1 | cut -d' ' -f1-2)"
ldd "$moved/bin/saldora" >"$tmp/ldd.txt" 2>&1
for needed in libsdrlib11.so.1 libsaldoraplatform.so libsaldorapixel.so; do
  check "moved, $needed comes from the moved prefix" grep -qE "$needed => $moved/" "$tmp/ldd.txt"
done
mv "$moved" "$prefix"

# --- pkg-config and programs built against the install -------------------------
export PKG_CONFIG_PATH=$prefix/$libdir/pkgconfig
check_equal "pkg-config --modversion" "$version" "$(pkg-config --modversion sdrlib11 2>&1)"
check_equal "pkg-config --cflags" "-I$prefix/include" "$(pkg-config --cflags sdrlib11 2>&1 | sed 's/ *$//')"
check_equal "pkg-config --libs" "-L$prefix/$libdir -lsdrlib11" "$(pkg-config --libs sdrlib11 2>&1 | sed 's/ *$//')"

cat >"$tmp/dates.c" <<'PROGRAM'
#include <stdio.h>
#include <sdrlib11.h>

int main(void) {
  char text[9];
  const int32_t date = USTRINGTOLONGDATE("15.3.1992", 1, ".", 92);
  if (date == -1) return 1;
  printf("%s %d %d %d\n", ULONGDATETOSTRING(text, date, 1, "."), UGETYDAY(date), UGETMONTH(date),
         UGETYEAR(date));
  printf("%s\n", ULONGDATETOSTRING(text, USTRINGTOLONGDATE("92-12-31", 2, "-", 0), 0, "/"));
  printf("%d %ld\n", (int)WATOL("0x1A"), (long)USTRINGTOLONGDATE("1.1.69", 1, ".", 92));
  return 0;
}
PROGRAM
expected_output=$'15.03.92 74 2 92\n12/31/92\n26 -1'
# The flags that pkg-config gives, and nothing else of the build's: the
# linker finds the private platform library through the library's own run
# path, and the loader the library through LD_LIBRARY_PATH, as it would
# through the system's folders in /usr.
read -r -a package_flags <<<"$(pkg-config --cflags --libs sdrlib11)"
build_and_run() {  # build_and_run WHAT COMPILER SOURCE LANGUAGE_FLAGS...
  local what=$1 compiler=$2 source=$3 program
  shift 3
  program=$tmp/$(basename "$source").out
  if ! "$compiler" "$@" "${flags[@]}" -Wall -Wextra -Wpedantic -Werror "$source" -o "$program" \
    "${package_flags[@]}" >"$tmp/compile.log" 2>&1 || [ ! -x "$program" ]; then
    fail "$what builds against the installed header and library:"
    grep -v "warning: the use of .* is dangerous" "$tmp/compile.log"
    return
  fi
  pass "$what builds against the installed header and library"
  check_equal "$what calls ULONGDATETOSTRING and the others" "$expected_output" \
    "$(env -u TZ LD_LIBRARY_PATH="$prefix/$libdir" "$program" 2>&1)"
}
if command -v cc >/dev/null 2>&1; then
  build_and_run "a C program" cc "$tmp/dates.c" -std=c99
else
  fail "no C compiler (cc) to build a C program with"
fi
cp "$tmp/dates.c" "$tmp/dates.cpp"
build_and_run "a C++ program" "$cxx" "$tmp/dates.cpp" -std=c++17

# --- An install by DESTDIR, as a package is made --------------------------------
stage=$tmp/stage
if DESTDIR=$stage "$cmake" --install "$build" --prefix /usr >"$tmp/stage.log" 2>&1; then
  pass "cmake --install with DESTDIR"
  check "the DESTDIR install puts the program under it" [ -x "$stage/usr/bin/saldora" ]
  check "its pkg-config file names /usr, not DESTDIR" grep -qx "prefix=/usr" "$stage/usr/$libdir/pkgconfig/sdrlib11.pc"
  check "nor anything of DESTDIR" not grep -qF "$stage" "$stage/usr/$libdir/pkgconfig/sdrlib11.pc"
else
  cat "$tmp/stage.log"
  fail "cmake --install with DESTDIR"
fi

# --- The desktop entry -----------------------------------------------------------
desktop=$prefix/share/applications/saldora.desktop
entry() { sed -n "s/^$1=//p" "$desktop"; }
check_equal "the desktop entry starts the program in a window of its own" "false" "$(entry Terminal)"
check_equal "and asks for the window" "--gui" "$(entry Exec | cut -d" " -f2)"
exec_program=$(entry Exec | cut -d' ' -f1)
check "the desktop entry's Exec is the installed program" [ -x "$prefix/bin/$exec_program" ]
check_equal "the desktop entry's TryExec is the same" "$exec_program" "$(entry TryExec)"
icon=$(entry Icon)
for side in 32 48 64; do
  check "the icon $icon is a PNG of $side x $side" \
    grep -qF "PNG image data, $side x $side, 8-bit/color RGBA" <(file "$prefix/share/icons/hicolor/${side}x${side}/apps/$icon.png")
done
check "the scalable icon is an SVG" grep -qF "<svg " "$prefix/share/icons/hicolor/scalable/apps/$icon.svg"
if command -v desktop-file-validate >/dev/null 2>&1; then
  check "desktop-file-validate finds nothing" desktop-file-validate "$desktop"
fi

# --- The installed man pages ------------------------------------------------------
if command -v man >/dev/null 2>&1; then
  check_man_page "the installed saldora(1) opens" "$prefix/share/man/man1/saldora.1.gz"
  check_man_page "the installed sdrlib11(3) opens" "$prefix/share/man/man3/sdrlib11.3.gz"
  check "man finds saldora(1) in the prefix's manual path" man -M "$prefix/share/man" -w saldora >/dev/null
fi

finish
