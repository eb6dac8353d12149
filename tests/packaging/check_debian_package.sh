#!/usr/bin/env bash
# The Debian package: built by CPack from the build folder, its control
# fields (the computed Depends above all), its files and their modes, its
# shlibs and ldconfig scripts, and whether apt could install it; unpacked
# into a root of its own, the program there starts, runs in tmux on the
# packaged example ledger and ends, and the man pages open.
#
# usage: check_debian_package.sh CPACK BUILD_DIR LIBDIR VERSION EXAMPLE_LEDGER_SDO UNPACKED_ROOT
# UNPACKED_ROOT is made anew and left behind for the checks that run the
# unpacked program after this one.
set -u
cpack=$1
build=$(realpath -- "$2")
libdir=$3
version=$4
example=$(realpath -- "$5")
root=$6
here=$(dirname "$0")
# shellcheck source=check_helpers.sh
source "$here/check_helpers.sh"
# shellcheck source=expected_files.sh
source "$here/expected_files.sh"
# With tmux the suite starts the unpacked program in it too; without, the
# rest still runs.
if command -v tmux >/dev/null 2>&1; then
  tmux_suite saldora-package
  have_tmux=yes
else
  check_suite saldora-package
  have_tmux=no
fi
export LC_ALL=C.UTF-8

for tool in dpkg-deb dpkg-shlibdeps file; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    fail "$tool is missing (scripts/install-deps.sh installs dpkg-dev and file)"
    finish
  fi
done

# --- Building it -----------------------------------------------------------------
out=$tmp/out
if ! "$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$out" >"$tmp/cpack.log" 2>&1; then
  cat "$tmp/cpack.log"
  fail "cpack -G DEB"
  finish
fi
pass "cpack -G DEB builds the package"
check "CPack warns of nothing" not grep -qiE 'warning|error' "$tmp/cpack.log"
architecture=$(dpkg --print-architecture)
deb=$out/saldora_${version}-1_${architecture}.deb
check "the package is saldora_${version}-1_${architecture}.deb" [ -f "$deb" ]
[ -f "$deb" ] || finish

# --- Its control fields ----------------------------------------------------------
field() { dpkg-deb -f "$deb" "$1"; }
check_equal "Package" "saldora" "$(field Package)"
check_equal "Version" "${version}-1" "$(field Version)"
check_equal "Architecture" "$architecture" "$(field Architecture)"
check "Maintainer names someone to write to" grep -qE '^.+ <[^ ]+@[^ ]+>$' <<<"$(field Maintainer)"
check "Description has its summary and a long text" [ "$(field Description | wc -l)" -gt 3 ]
check "no line of Description is longer than 80" not grep -qE '^.{81,}' <<<"$(field Description)"
depends=$(field Depends)
echo "note: Depends: $depends"
# What the binaries link, as dpkg-shlibdeps names it, with versions.
for package in libc6 libstdc++6 libgcc-s1 libncursesw6 libtinfo6 libcairo2 libcups2 libfreetype6; do
  check "Depends names $package with a version" grep -qE "(^|, )${package//+/\\+} \(>= [0-9][^)]*\)" <<<"$depends"
done
check "Depends names the printed pages' font" grep -qE '(^|, )fonts-dejavu-core(,|$)' <<<"$depends"
check "Depends does not name the package itself" not grep -qE '(^|, )saldora' <<<"$depends"
check "Depends names no library of the package" not grep -qE 'sdrlib|saldoraplatform' <<<"$depends"

dpkg-deb -e "$deb" "$tmp/control"
check_equal "the shlibs file names the public library only" "libsdrlib11 1 saldora (>= $version)" \
  "$(cat "$tmp/control/shlibs" 2>&1)"
check "postinst runs ldconfig for the library in /usr/lib" grep -qE '^[[:space:]]*ldconfig' "$tmp/control/postinst"
check "postrm runs ldconfig" grep -qE '^[[:space:]]*ldconfig' "$tmp/control/postrm"

# apt resolves its dependencies from the system's package lists, without
# installing anything.
if command -v apt-get >/dev/null 2>&1; then
  apt-get --simulate --no-install-recommends install "$deb" >"$tmp/apt.log" 2>&1
  check "apt-get could install it with its dependencies" grep -qE '^Inst saldora ' "$tmp/apt.log"
fi

# --- Its files ----------------------------------------------------------------------
dpkg-deb -c "$deb" >"$tmp/contents.txt"
# "mode owner size date time ./path [-> target]"
awk '$1 !~ /^d/ { path = substr($6, 3); if ($7 == "->") path = path " -> " $8; print path }' "$tmp/contents.txt" |
  sed 's@^usr/@@' >"$tmp/packaged.txt"
expected_files "$libdir" "$version" >"$tmp/expected.txt"
check_lists "the package holds the install's files under /usr, and nothing else" "$tmp/expected.txt" "$tmp/packaged.txt"
check "every file belongs to root" not awk '$2 != "root/root" { found = 1 } END { exit !found }' "$tmp/contents.txt"
modes=$(awk '$1 ~ /^-/ { print $1, substr($6, 3) }' "$tmp/contents.txt")
check "the program is executable" grep -qxF -- "-rwxr-xr-x usr/bin/saldora" <<<"$modes"
check "every other file is 0644" not grep -vE '^-rw-r--r-- |usr/bin/saldora$' <<<"$modes"
check "every folder is 0755" not awk '$1 ~ /^d/ && $1 != "drwxr-xr-x" { found = 1 } END { exit !found }' "$tmp/contents.txt"

# --- Unpacked ----------------------------------------------------------------------
rm -rf "$root"
dpkg -x "$deb" "$root"
program=$root/usr/bin/saldora
check_equal "the unpacked saldora --version" "saldora $version" "$("$program" --version 2>&1 | cut -d' ' -f1-2)"
ldd "$program" >"$tmp/ldd.txt" 2>&1
for needed in libsdrlib11.so.1 libsaldoraplatform.so libsaldorapixel.so; do
  check "the unpacked program finds $needed in the unpacked root" grep -qE "$needed => $root/" "$tmp/ldd.txt"
done
check "the unpacked binaries are stripped" not grep -qF "not stripped" <(file "$program" "$root/usr/$libdir/libsdrlib11.so.$version")
check "the packaged pkg-config file names /usr" grep -qx "prefix=/usr" "$root/usr/$libdir/pkgconfig/sdrlib11.pc"
packaged_example=$root/usr/share/doc/saldora/examples/1992.SDO
check "the packaged example ledger is the build's" cmp -s "$example" "$packaged_example"
if command -v man >/dev/null 2>&1; then
  check_man_page "the packaged saldora(1) opens" "$root/usr/share/man/man1/saldora.1.gz"
  check_man_page "the packaged sdrlib11(3) opens" "$root/usr/share/man/man3/sdrlib11.3.gz"
fi

# The unpacked program on the packaged example ledger, in a terminal.
if [ "$have_tmux" = yes ]; then
  mkdir -p "$tmp/home" "$tmp/config"
  mkdir -m 700 "$tmp/runtime"
  {
    printf 'env -u TZ TERM=tmux-256color HOME=%q XDG_CONFIG_HOME=%q XDG_RUNTIME_DIR=%q %q %q' \
      "$tmp/home" "$tmp/config" "$tmp/runtime" "$program" "$packaged_example"
    echo '; echo "EXIT=$?"'
    echo 'exec sleep 600'
  } >"$tmp/run.sh"
  start_session packaged 80 24 "$tmp/run.sh"
  expect "the unpacked program opens the packaged example" "Windows-ohjelma: Saldora - 1992.SDO" 600
  expect "and shows its transactions" "  1  01.01.92  "
  t send-keys -t "$pane" M-F4
  expect_exit "Alt+F4 ends the unpacked program" 0
  check "the packaged example is left as it was" cmp -s "$example" "$packaged_example"
else
  echo "note: tmux is missing; the unpacked program is not started in a terminal"
fi

finish
