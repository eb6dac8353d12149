# The checks of the packaging suites, sourced by each: the counted checks of
# the tmux helpers (pass, fail, check, not, finish), a temporary folder of
# the suite's own, and checks of lists, values and man pages.
# shellcheck shell=bash

# shellcheck source=../support/tmux_helpers.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/tmux_helpers.sh"

# check_suite NAME: makes $tmp under $TMPDIR, removed at exit, for a suite
# that needs no tmux (tmux_suite makes it for one that does).
check_suite() {
  tmp=$(mktemp -d "${TMPDIR:-/tmp}/$1.XXXXXX") || exit 1
  failures=0
  trap 'rm -rf "$tmp"' EXIT
}

# check_equal WHAT EXPECTED ACTUAL: shows both when they differ.
check_equal() {
  if [ "$2" = "$3" ]; then pass "$1"; else fail "$1: expected '$2', got '$3'"; fi
}
# check_lists WHAT EXPECTED_FILE ACTUAL_FILE: the lines of both, sorted,
# the same; the difference shown when not.
check_lists() {
  if diff <(sort "$2") <(sort "$3") >"$tmp/difference"; then pass "$1"; else
    fail "$1 (< expected, > found):"
    cat "$tmp/difference"
  fi
}
# A man page formatted with groff's warnings on: no message at all.
check_man_page() {  # check_man_page WHAT FILE
  if MANWIDTH=80 man --warnings -E UTF-8 -l "$2" >"$tmp/page.txt" 2>"$tmp/page.err" && [ ! -s "$tmp/page.err" ] &&
    [ -s "$tmp/page.txt" ]; then
    pass "$1"
  else
    fail "$1:"
    cat "$tmp/page.err"
  fi
}
