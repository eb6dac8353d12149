#!/usr/bin/env bash
# End-to-end tests of the saldora binary: runs it in a private tmux server
# of a fixed size on a copy of the example ledger, drives it with keys and
# reads the screen back with capture-pane. Settings, the instance lock and
# the clock are the test's own, so nothing of the user's is read or written.
#
# usage: run_saldora_tmux_tests.sh SALDORA_BINARY EXAMPLE_LEDGER_SDO
# Exits 77 (skipped) only when tmux is missing.
set -u

saldora=$(realpath -- "$1")
example=$(realpath -- "$2")

if ! command -v tmux >/dev/null 2>&1; then
  echo "SKIPPED: tmux is not installed (scripts/install-deps.sh installs it)"
  exit 77
fi

export LC_ALL=C.UTF-8
tmp=$(mktemp -d)
socket="saldora-app-test-$$"
failures=0
trap 'tmux -L "$socket" kill-server >/dev/null 2>&1; rm -rf "$tmp"' EXIT

t() { tmux -L "$socket" -f /dev/null "$@"; }
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
pass() { echo "ok: $*"; }
not() { ! "$@"; }
check() {  # check WHAT COMMAND...
  local what=$1
  shift
  if "$@"; then pass "$what"; else fail "$what"; fi
}

if [ ! -x "$saldora" ] || [ ! -f "$example" ]; then
  echo "FAIL: $saldora is not built or $example is missing"
  exit 1
fi
# Our own folders for everything the program keeps between runs; the
# runtime folder must be private, as the system's is.
mkdir -p "$tmp/home" "$tmp/config" "$tmp/work"
mkdir -m 700 "$tmp/runtime"
cp "$example" "$tmp/work/1992.SDO"
cp "$example" "$tmp/work/oma kirja.SDO"

# --- Without a terminal ---------------------------------------------------
# The options answer on a plain pipe; only running the program needs the
# terminal.
plain() {  # plain ARGS...: runs with no terminal; sets status, out, err
  (cd "$tmp/work" && HOME="$tmp/home" XDG_CONFIG_HOME="$tmp/config" XDG_RUNTIME_DIR="$tmp/runtime" \
    "$saldora" "$@" </dev/null >"$tmp/out" 2>"$tmp/err")
  status=$?
  out=$(cat "$tmp/out")
  err=$(cat "$tmp/err")
}
plain --version
check "--version exits 0" [ "$status" = 0 ]
check "--version prints the version" grep -qE '^saldora [0-9]+\.[0-9]+' <<<"$out"
plain --help
check "--help exits 0" [ "$status" = 0 ]
check "--help prints the usage" grep -qF "Käyttö: saldora" <<<"$out"
check "--help writes no terminal control sequences" not grep -qF $'\e' "$tmp/out"
plain --bogus 1992.SDO
check "an unknown option exits 2" [ "$status" = 2 ]
check "an unknown option is named on stderr" grep -qF "'--bogus'" <<<"$err"
check "an unknown option prints nothing on stdout" [ -z "$out" ]
plain 1992.SDO
check "running without a terminal exits 2" [ "$status" = 2 ]
check "running without a terminal leaves the ledger as it was" cmp -s "$example" "$tmp/work/1992.SDO"

# --- In tmux ----------------------------------------------------------------
pane=""  # the session the helpers below look at

# Starts saldora with ARGS in its own session, from the work folder. The
# shell stays after the program ends, so its status can be read off the
# screen as "EXIT=n".
start() {  # start SESSION CONFIG_DIR ARGS...
  local session=$1 config=$2
  shift 2
  {
    echo "cd $(printf %q "$tmp/work")"
    printf 'env TERM=tmux-256color HOME=%q XDG_CONFIG_HOME=%q XDG_RUNTIME_DIR=%q ' \
      "$tmp/home" "$config" "$tmp/runtime"
    printf 'SALDORA_FIXED_CLOCK=%q %q' "1992-03-14 12:00:00" "$saldora"
    printf ' %q' "$@"
    echo '; echo "EXIT=$?"'
    echo 'exec sleep 600'
  } >"$tmp/$session.sh"
  t new-session -d -x 110 -y 42 -s "$session" "sh $tmp/$session.sh"
  pane=$session
  broken=no
}

capture() { t capture-pane -p -t "$pane" | sed 's/ *$//'; }
# The texts shown in the highlight colour (COLOR_HIGHLIGHT, which the
# 256-colour palette shows as 18), one a line: the selected list line, the
# chosen menu, the active caption's system box.
highlighted() {
  t capture-pane -p -e -t "$pane" | grep -o $'\e\\[48;5;18m[^\e]*' | sed 's/^\x1b\[48;5;18m//'
}

# Once a session has failed a check, its program is gone or stuck, and the
# rest of its checks would only wait out their time: they look once.
broken=no
tries_left() { if [ $broken = yes ]; then echo 1; else echo "${1:-200}"; fi; }
ended() { capture | grep -q '^EXIT='; }

# Polls until the screen shows text, a bounded wait; gives up at once when
# the program has ended, unless its end is what is awaited.
wait_for() {
  local text=$1 tries screen
  tries=$(tries_left "${2:-200}")
  for ((i = 0; i < tries; i++)); do
    screen=$(capture)
    if grep -qF -- "$text" <<<"$screen"; then return 0; fi
    if [[ "$text" != EXIT=* ]] && grep -q '^EXIT=' <<<"$screen"; then
      echo "the program ended while the test waited for '$text'"
      return 1
    fi
    sleep 0.05
  done
  return 1
}
wait_gone() {
  local text=$1 tries
  tries=$(tries_left)
  for ((i = 0; i < tries; i++)); do
    if ended; then return 1; fi
    if ! capture | grep -qF -- "$text"; then return 0; fi
    sleep 0.05
  done
  return 1
}
# A failed check in a session shows its screen once and marks it broken.
session_fail() {
  fail "$@"
  if [ $broken = no ]; then capture; fi
  broken=yes
}
expect() {  # expect WHAT TEXT [TRIES]
  if wait_for "$2" "${3:-200}"; then pass "$1"; else session_fail "$1: '$2' not on the screen"; fi
}
expect_gone() {  # expect_gone WHAT TEXT
  if wait_gone "$2"; then pass "$1"; else session_fail "$1: '$2' stays on the screen or the program ended"; fi
}
# A check of the screen as it is now, after an expect has seen it settle;
# an ended program shows nothing of its own, which proves nothing.
expect_absent() {  # expect_absent WHAT TEXT
  if ended; then session_fail "$1: the program ended"
  elif capture | grep -qF -- "$2"; then session_fail "$1: '$2' is on the screen"
  else pass "$1"; fi
}
expect_selected() {  # expect_selected WHAT EXTENDED_REGEX
  local tries
  tries=$(tries_left)
  for ((i = 0; i < tries; i++)); do
    if highlighted | grep -qE -- "$2"; then pass "$1"; return; fi
    if ended; then break; fi
    sleep 0.05
  done
  session_fail "$1: no highlighted text matches '$2'"
  highlighted
}
# Esc is told from an Alt prefix by the pause after it, so each Esc waits
# until the screen shows that it was taken before the next key goes.
menu_bar_idle() { ! t capture-pane -p -e -t "$pane" | sed -n 3p | grep -qF $'\e[48;5;18m'; }
leave_menu() {  # leave_menu POPUP_TEXT: Esc closes the popup, Esc the menu bar
  local tries
  t send-keys -t "$pane" Escape
  expect_gone "Esc closes the popup" "$1"
  t send-keys -t "$pane" Escape
  tries=$(tries_left)
  for ((i = 0; i < tries; i++)); do
    if ended; then break; fi
    if menu_bar_idle; then pass "a second Esc leaves the menu bar"; return; fi
    sleep 0.05
  done
  session_fail "the menu bar stays active after two Esc, or the program ended"
}
# Alt+F4 ends the program without a question; the shell's screen is back.
close_and_expect_exit() {  # close_and_expect_exit WHAT
  t send-keys -t "$pane" M-F4
  if wait_for "EXIT=" 200; then
    if capture | grep -qF "EXIT=0"; then pass "$1: exit status 0"; else fail "$1: $(capture | grep EXIT=)"; fi
    if capture | grep -qF "Windows-ohjelma"; then fail "$1: the program's screen is left on the terminal"; else
      pass "$1: the shell's screen is back"; fi
  else
    session_fail "$1: Alt+F4 does not end the program"
  fi
  t kill-session -t "$pane" >/dev/null 2>&1
}

caption="Windows-ohjelma: Saldora"
heading="no   pvm       Tapahtuma"
first_line="  1  01.01.92  "

# Start-up on the example ledger, in a sanitizer build perhaps slowly.
start example "$tmp/config" 1992.SDO
expect "the caption names the ledger" "$caption - 1992.SDO" 600
expect "the transaction view's heading" "$heading"
expect "the first transaction" "$first_line"
expect_absent "no message at start" "Ei voi avata"
expect_selected "the first transaction is selected" '^  1  01\.01\.92'

# The arrow keys, End and Home move the selection, one key at a time.
for pair in "Down:2" "Down:3" "Up:2"; do
  key=${pair%%:*} line=${pair#*:}
  t send-keys -t "$pane" "$key"
  expect_selected "$key selects line $line" "^ *$line  [0-9]{2}\.[0-9]{2}\.92"
done
t send-keys -t "$pane" End
expect_gone "End scrolls the list" "$first_line"
last=$(highlighted | sed -nE 's/^ *([0-9]+)  [0-9]{2}\.[0-9]{2}\.92.*/\1/p')
lowest=$(capture | sed -nE 's/^║│ *([0-9]+)  [0-9]{2}\.[0-9]{2}\.92.*/\1/p' | tail -1)
check "End selects the last line, shown at the bottom (line ${last:-none})" [ "${last:-none}" = "${lowest:-missing}" ]
t send-keys -t "$pane" Home
expect_selected "Home selects line 1" "^  1  01\.01\.92"
expect "Home scrolls back to the top" "$first_line"

# F6 steps 221 -> 222 -> 223 -> 224 -> 225 -> 221. The reports are not
# drawn yet; what shows is each view's control panel.
t send-keys -t "$pane" F6
expect_gone "F6 leaves the transaction view" "$heading"
expect_absent "totals by month show no check box" "Grafiikka"
t send-keys -t "$pane" F6
expect "F6 shows totals by account with the check box" "[ ] Grafiikka"
expect_absent "totals by account show no list" "│Palkka"
t send-keys -t "$pane" F6
expect "F6 shows accounts by month with the account list" "│Palkka"
expect_selected "the first account is selected" '^Palkka'
t send-keys -t "$pane" F6
expect "F6 shows the monthly reports with the month list" "│Tammikuu"
expect_absent "the month list replaces the account list" "│Palkka"
expect_selected "the clock's month (March) is selected" '^Maaliskuu'
t send-keys -t "$pane" F6
expect "F6 from the monthly reports wraps to the transactions" "$first_line"
expect_absent "the transaction view hides the check box" "Grafiikka"
t send-keys -t "$pane" S-F6
expect "Shift+F6 from the transactions wraps to the monthly reports" "│Tammikuu"
t send-keys -t "$pane" F6
expect "F6 returns to the transactions" "$heading"

# The menu: F10 activates the bar, a letter opens its popup.
t send-keys -t "$pane" F10
expect_selected "F10 activates the menu bar" '^ T$'
t send-keys -t "$pane" k
expect "F10 and K open Katselu" "Vuosiraportit:"
expect "Katselu lists the monthly reports" "Kuukausiraportit"
expect "the transaction view is checked" "•Tapahtumien katselu"
leave_menu "Vuosiraportit:"
t send-keys -t "$pane" M-k
expect "Alt+K opens Katselu" "Kok. saldot tileittäin"
t send-keys -t "$pane" k
expect "choosing Kuukausiraportit shows the month list" "│Tammikuu"
expect_gone "the chosen item closes the menu" "Vuosiraportit:"
t send-keys -t "$pane" M-k
expect "the check mark follows the view" "•Kuukausiraportit"
expect_absent "only one view is checked" "•Tapahtumien katselu"
leave_menu "Vuosiraportit:"
t send-keys -t "$pane" F6
expect "back in the transaction view" "$first_line"

# Ctrl+F1 on an unchanged ledger empties it without a question.
t send-keys -t "$pane" C-F1
expect "Ctrl+F1 leaves the caption unnamed" "$caption - (nimetön)"
expect_absent "Ctrl+F1 asks nothing" "Talleta muutokset"
expect_absent "Ctrl+F1 hides the transaction list" "$first_line"
expect_absent "Ctrl+F1 shows no view" "$heading"
t send-keys -t "$pane" F6
expect "F6 after Ctrl+F1 shows the heading" "$heading"
expect_absent "the emptied ledger has no transactions" "$first_line"
close_and_expect_exit "Alt+F4 on the emptied ledger"
check "the ledger file is left as it was" cmp -s "$example" "$tmp/work/1992.SDO"
check "nothing is written to the settings without a change" [ ! -e "$tmp/config/saldora/SALDOWIN.INI" ]

# Alt+F4 straight after the start, the ledger unchanged: no question.
start unchanged "$tmp/config" 1992.SDO
expect "started again" "$first_line" 600
close_and_expect_exit "Alt+F4 on the unchanged ledger"

# A missing file: the message names the full path; then an empty ledger.
start missing "$tmp/config" missing.SDO
expect "a missing file is reported" "Ei voi avata:" 600
expect "the message names the full path" "$tmp/work/missing.SDO"
t send-keys -t "$pane" Enter
expect_gone "Enter closes the message" "Ei voi avata:"
expect "the program starts with an unnamed ledger" "$caption - (nimetön)"
expect_absent "the empty ledger shows no view" "$heading"
close_and_expect_exit "Alt+F4 after the missing file"

# The words of the command line are one name, so a name with a blank
# needs no quotes; a second instance starts beside the first.
start blanks "$tmp/config" oma kirja.SDO
expect "unquoted words name one file" "$caption - oma kirja.SDO" 600
expect "that file's transactions" "$first_line"
start second "$tmp/config" 1992.SDO
expect "a second instance starts while one runs" "$caption - 1992.SDO" 600
expect "the second instance shows its transactions" "$first_line"
close_and_expect_exit "the second instance"
pane=blanks
expect "the first instance still runs" "$caption - oma kirja.SDO"
close_and_expect_exit "the first instance"

# "Talleta näyttö" goes to the settings folder of XDG_CONFIG_HOME and is
# read back at the next start.
start settings "$tmp/config" 1992.SDO
expect "started for the settings" "$first_line" 600
t send-keys -t "$pane" M-y
expect "Alt+Y opens Ylläpito" "Talleta näyttö"
expect_absent "Talleta näyttö starts unchecked" "•Talleta näyttö"
t send-keys -t "$pane" n
expect_gone "N chooses Talleta näyttö" "Tilinimet..."
close_and_expect_exit "Alt+F4 after Talleta näyttö"
check "the settings file is in XDG_CONFIG_HOME" grep -qsF "SaveSettings=1" "$tmp/config/saldora/SALDOWIN.INI"
check "nothing is written to HOME" [ -z "$(ls -A "$tmp/home")" ]
start settings_again "$tmp/config" 1992.SDO
expect "started with the stored settings" "$first_line" 600
t send-keys -t "$pane" M-y
expect "Talleta näyttö is checked at the next start" "•Talleta näyttö"
leave_menu "Tilinimet..."
close_and_expect_exit "Alt+F4 with the stored settings"

if [ $failures -gt 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "all saldora tmux checks passed"
