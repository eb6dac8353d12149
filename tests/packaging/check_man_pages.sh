#!/usr/bin/env bash
# The man pages: formatted by man without a warning of groff, the library's
# synopsis the same prototypes as its header, every export described, and
# every option of the program's --help in the program's page.
#
# usage: check_man_pages.sh MAN_FOLDER SDRLIB11_HEADER SALDORA_BINARY
# Exits 77 (skipped) only when man is missing.
set -u
man_folder=$(realpath -- "$1")
header=$(realpath -- "$2")
saldora=$(realpath -- "$3")
# shellcheck source=check_helpers.sh
source "$(dirname "$0")/check_helpers.sh"
if ! command -v man >/dev/null 2>&1; then
  echo "SKIPPED: man is not installed (scripts/install-deps.sh installs man-db)"
  exit 77
fi
check_suite saldora-man-pages
export LC_ALL=C.UTF-8

for page in "$man_folder/saldora.1" "$man_folder/sdrlib11.3"; do
  check_man_page "$(basename "$page") formats without warnings" "$page"
done

# The prototypes, each on one line without blanks, so that the line breaks
# and the alignment of either side do not count.
prototypes_of_header() {
  sed 's@/\*.*\*/@@' "$header" | grep -E '^[a-z][a-z0-9_]*[ *]+[A-Z0-9]+\(' | tr -d ' \t'
}
prototypes_of_page() {
  sed -n '/^\.SH SYNOPSIS/,/^\.fi/p' "$man_folder/sdrlib11.3" | grep -v '^\.' | tr -d ' \t\n' |
    tr ';' '\n' | grep -E '\(' | sed 's/$/;/'
}
prototypes_of_header >"$tmp/header.txt"
prototypes_of_page >"$tmp/page.txt"
check "the header declares functions" [ -s "$tmp/header.txt" ]
check_lists "the synopsis has the header's prototypes, no more and no fewer" "$tmp/header.txt" "$tmp/page.txt"

# Each export has an entry of its own under DESCRIPTION: a .TP whose tag
# names it.
sed -E 's/^[a-z0-9_]+\**([A-Z0-9]+)\(.*/\1/' "$tmp/header.txt" >"$tmp/names.txt"
awk '/^\.TP/ { tag = 1; next } tag { print; tag = 0 }' "$man_folder/sdrlib11.3" >"$tmp/tags.txt"
while read -r name; do
  check "$name has an entry" grep -qE "(^|[ \"])$name([ \",]|$)" "$tmp/tags.txt"
done <"$tmp/names.txt"

# The options that --help lists are in OPTIONS.
"$saldora" --help | grep -oE '^ +--[a-z-]*' | tr -d ' ' >"$tmp/options.txt"
check "--help lists options" [ -s "$tmp/options.txt" ]
sed -n '/^\.SH OPTIONS/,/^\.SH /p' "$man_folder/saldora.1" | sed -n 's/^\.B //p' | sed 's/\\-/-/g' >"$tmp/documented.txt"
while read -r option; do
  check "saldora(1) documents $option" grep -qxF -- "$option" "$tmp/documented.txt"
done <"$tmp/options.txt"

finish
