#!/usr/bin/env bash
# The man pages: formatted by man without a warning of groff, the library's
# synopsis the same prototypes as its header, every export described, and
# every option of the program's --help in the program's page, and every
# key and menu item of the program's resources there too.
#
# usage: check_man_pages.sh MAN_FOLDER SDRLIB11_HEADER SALDORA_BINARY SALDORA_RC
# Exits 77 (skipped) only when man is missing.
set -u
man_folder=$(realpath -- "$1")
header=$(realpath -- "$2")
saldora=$(realpath -- "$3")
resources=$(realpath -- "$4")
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

# The pages' headers carry the program's version.
version=$("$saldora" --version | sed -n '1s/^saldora \([^ ]*\).*/\1/p')
for page in "$man_folder/saldora.1" "$man_folder/sdrlib11.3"; do
  check "$(basename "$page") is of Saldora $version" grep -qE "^\.TH [A-Z0-9]+ [0-9] \"[^\"]*\" \"Saldora $version\"" "$page"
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
sed -n '/^\.SH OPTIONS/,/^\.SH /p' "$man_folder/saldora.1" | sed -nE 's/^\.BI? //p' | awk '{print $1}' | sed 's/\\-/-/g' >"$tmp/documented.txt"
while read -r option; do
  check "saldora(1) documents $option" grep -qxF -- "$option" "$tmp/documented.txt"
done <"$tmp/options.txt"

# A section of saldora(1) as one line of text: roff's requests and escapes
# gone, its lines joined with single blanks.
section_text() {  # section_text NAME
  sed -n "/^\.SH $1\$/,/^\.SH /p" "$man_folder/saldora.1" | sed '1d;$d' | grep -v '^\.\\"' |
    sed -E 's/^\.[A-Z]+ ?//; s/\\-/-/g; s/\\\(aq/'"'"'/g; s/\\f[BIRP]//g; s/"//g' | tr '\n' ' ' | tr -s ' '
}
# The program's main menu and its accelerators, as a person reads them.
sed -n '/^IDM_MAIN MENU$/,/^END$/p' "$resources" | sed -nE 's/^ *(POPUP|MENUITEM) "([^"]*)".*/\2/p' |
  sed -E 's/\\t.*//; s/&//g; s/^ +//' >"$tmp/menu.txt"
check "the resources have a main menu" [ -s "$tmp/menu.txt" ]
section_text MENUS >"$tmp/menus-section.txt"
while IFS= read -r item; do
  check "saldora(1) names the menu item $item" grep -qF -- "$item" "$tmp/menus-section.txt"
done <"$tmp/menu.txt"
# "VK_F2, CMD_SAVE, VIRTKEY, ALT, SHIFT" as Alt+Shift+F2.
sed -n '/^IDM_MAIN ACCELERATORS$/,/^END$/p' "$resources" | grep -E '^ *VK_' |
  awk -F', *' '{
    key = $1; sub(/^ *VK_/, "", key); name = ""
    modifiers = ""; for (i = 4; i <= NF; i++) modifiers = modifiers " " $i
    if (modifiers ~ / CONTROL/) name = name "Ctrl+"
    if (modifiers ~ / ALT/) name = name "Alt+"
    if (modifiers ~ / SHIFT/) name = name "Shift+"
    print name key
  }' | sort -u >"$tmp/keys.txt"
check "the resources have accelerators" [ -s "$tmp/keys.txt" ]
section_text KEYS | grep -oE '[A-Za-z0-9]+(\+[A-Za-z0-9]+)*' | sort -u >"$tmp/keys-section.txt"
while IFS= read -r key; do
  check "saldora(1) names the key $key" grep -qxF -- "$key" "$tmp/keys-section.txt"
done <"$tmp/keys.txt"

finish
