#!/usr/bin/env bash
# The terminal's conventions on the real binary in tmux: terminal types
# that cannot show the screen are refused in one line with status 2,
# NO_COLOR leaves the look to attributes, and a terminal smaller than
# 40 x 12 shows a one-line notice until it is made larger.
#
# usage: run_saldora_terminal_conventions_test.sh SALDORA_BINARY EXAMPLE_LEDGER_SDO
# Exits 77 (skipped) only when tmux is missing.
set -u

saldora=$(realpath -- "$1")
example=$(realpath -- "$2")
# shellcheck source=../support/tmux_helpers.sh
source "$(dirname "$0")/../support/tmux_helpers.sh"
tmux_suite saldora-terminal-conventions

if [ ! -x "$saldora" ] || [ ! -f "$example" ]; then
  echo "FAIL: $saldora is not built or $example is missing"
  exit 1
fi
mkdir -p "$tmp/home" "$tmp/config" "$tmp/work"
mkdir -m 700 "$tmp/runtime"
cp "$example" "$tmp/work/1992.SDO"

# start SESSION COLUMNS ROWS ENV...: saldora on the ledger in a session of
# that size, its standard error kept in $tmp/SESSION.err; ENV are
# arguments of a second env(1) before the program (TERM=..., -u TERM,
# NO_COLOR=...).
start() {
  local session=$1 columns=$2 rows=$3
  shift 3
  {
    echo "cd $(printf %q "$tmp/work")"
    printf 'env -u TZ TERM=tmux-256color HOME=%q XDG_CONFIG_HOME=%q XDG_RUNTIME_DIR=%q ' \
      "$tmp/home" "$tmp/config" "$tmp/runtime"
    printf 'env '
    [ $# -gt 0 ] && printf '%q ' "$@"
    printf '%q 1992.SDO 2>%q' "$saldora" "$tmp/$session.err"
    echo '; echo "EXIT=$?"'
    echo 'exec sleep 600'
  } >"$tmp/$session.sh"
  start_session "$session" "$columns" "$rows" "$tmp/$session.sh"
}
finish_session() { t kill-session -t "$pane" >/dev/null 2>&1; }

caption="Windows-ohjelma: Saldora - 1992.SDO"

# --- Terminals that cannot show the screen ---------------------------------
# Each ends at once with status 2 and one line on standard error, and the
# terminal shows nothing of the program: no frame, no alternate screen.
refused() {  # refused WHAT MESSAGE ENV...
  local what=$1 message=$2 session
  shift 2
  session="refused$((++refusals))"
  start "$session" 80 24 "$@"
  expect_exit "$what" 2 400
  check "$what: says why in one line" [ "$(wc -l <"$tmp/$session.err")" = 1 ]
  check "$what: the line names the program and the reason" grep -qxF "saldora: $message" "$tmp/$session.err"
  check "$what: nothing of the program's screen is drawn" not grep -qE '[╔═║]|Saldora' <(capture)
  finish_session
}
refusals=0
refused "TERM=dumb" 'the terminal type "dumb" cannot move the cursor about the screen' TERM=dumb
refused "an unknown TERM" 'the terminal type "no-such-terminal" is not known to terminfo' TERM=no-such-terminal
refused "TERM unset" 'TERM names no terminal type; the program needs a full-screen terminal' -u TERM
refused "TERM empty" 'TERM names no terminal type; the program needs a full-screen terminal' TERM=
check "a refused start leaves the ledger as it was" cmp -s "$example" "$tmp/work/1992.SDO"

# --- NO_COLOR -----------------------------------------------------------------
# The screen's escape sequences as tmux keeps them: a colour is SGR 30-38,
# 40-48, 90-97 or 100-107 (39 and 49 put the terminal's own back); reverse
# is 7.
sgr_codes() { t capture-pane -p -e -t "$pane" | grep -oE $'\e\\[[0-9;]*m' | tr -d $'\e[m' | tr ';' '\n' | sort -un; }
has_colour_codes() { sgr_codes | grep -qE '^(3[0-8]|4[0-8]|9[0-7]|10[0-7])$'; }
# Reverse video on the selected first line of the list.
selected_reversed() { t capture-pane -p -e -t "$pane" | grep -qF $'\e[7m  1  01.01.92'; }

start colours 80 24
expect "without NO_COLOR the program starts" "$caption" 600
check "without NO_COLOR the screen has colours" has_colour_codes
t send-keys -t "$pane" M-F4
expect_exit "Alt+F4 with colours" 0
finish_session

start no_colour 80 24 NO_COLOR=1
expect "with NO_COLOR=1 the program starts" "$caption" 600
expect "the transaction list shows" "  1  01.01.92  "
check "with NO_COLOR=1 no colour is set" not has_colour_codes
check "with NO_COLOR=1 the selection is shown reversed" selected_reversed
t send-keys -t "$pane" M-F4
expect_exit "Alt+F4 under NO_COLOR" 0
finish_session

# The convention's word: any value but the empty one.
start no_colour_word 80 24 NO_COLOR=no
expect "with NO_COLOR=no the program starts" "$caption" 600
check "NO_COLOR=no refuses colours too" not has_colour_codes
t send-keys -t "$pane" M-F4
expect_exit "Alt+F4 under NO_COLOR=no" 0
finish_session

start empty_no_colour 80 24 NO_COLOR=
expect "with an empty NO_COLOR the program starts" "$caption" 600
check "an empty NO_COLOR keeps the colours" has_colour_codes
t send-keys -t "$pane" M-F4
expect_exit "Alt+F4 under an empty NO_COLOR" 0
finish_session

# --- A terminal too small -------------------------------------------------------
resize() { t resize-window -t "$pane" -x "$1" -y "$2"; }

start small 30 10
expect "a terminal of 30 x 10 shows the notice" "Vähintään 40 × 12" 600
expect_absent "and nothing of the program's screen" "╔"
# Keys do nothing under the notice: Alt+F4 would end the program.
t send-keys -t "$pane" M-F4
sleep 0.5
expect_absent "Alt+F4 under the notice does not end the program" "EXIT="
resize 80 24
expect "made 80 x 24, the program shows its window" "$caption" 600
expect_absent "the notice is gone" "Vähintään"
check "the window started at the size it has now" grep -qE '^╔═{78}╗$' <(capture)
resize 39 24
expect "made 39 columns wide, the notice shows again" "Pääte on liian pieni: vähintään 40 × 12"
expect_absent "instead of the window" "$caption"
resize 120 11
expect "eleven rows show the long notice" "Pääte on liian pieni (120 × 11): suurenna se vähintään kokoon 40 × 12."
resize 80 24
expect "made large again, the window is drawn again" "$caption"
expect "with its transactions" "  1  01.01.92  "
check "a passing shrink leaves the window's size" grep -qE '^╔═{78}╗$' <(capture)
t send-keys -t "$pane" M-F4
expect_exit "Alt+F4 once the terminal is large enough" 0
finish_session

start exactly 40 12
expect "a terminal of exactly 40 x 12 shows the program" "ohjelma: Saldora - 1992.SDO" 600
expect_absent "and no notice" "Vähintään"
t send-keys -t "$pane" M-F4
expect_exit "Alt+F4 at 40 x 12" 0
finish_session

check "no run changed the ledger" cmp -s "$example" "$tmp/work/1992.SDO"
finish
