#!/usr/bin/env bash
# End-to-end tests of the saldora binary: runs it in a private tmux server
# of a fixed size on a copy of the example ledger, drives it with keys and
# reads the screen back with capture-pane; replays the golden screens of
# screens/script.txt; runs it under a Finnish locale. Settings, the
# instance lock and the clock are the test's own, so nothing of the user's
# is read or written.
#
# usage: run_saldora_tmux_tests.sh SALDORA_BINARY EXAMPLE_LEDGER_SDO SCREEN_MARKS
# (SCREEN_MARKS: the tool that reads a golden screen's marks off a capture)
# Exits 77 (skipped) only when tmux is missing.
set -u

saldora=$(realpath -- "$1")
example=$(realpath -- "$2")
screen_marks=$(realpath -- "$3")
screens=$(realpath -- "$(dirname "$0")/screens")
# shellcheck source=../support/tmux_helpers.sh
source "$(dirname "$0")/../support/tmux_helpers.sh"
tmux_suite saldora-app-test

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
# The file that is no ledger and the ledger header of another version, as
# the headless screens have them.
printf 'Ei kirjanpito, vaan muistilista.\n' >"$tmp/work/ROSKA.SDO"
printf 'SLDW\000\000\000\200\077\000\000\000\000\000\000' >"$tmp/work/VANHA.SDO"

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
check "running without a terminal says so under the program's name" \
  grep -qx "saldora: standard input and output must be a terminal" <<<"$err"
check "running without a terminal leaves the ledger as it was" cmp -s "$example" "$tmp/work/1992.SDO"
plain --print accounts --graphics 1992.SDO
check "--print exits 0 without a terminal" [ "$status" = 0 ]
check "--print starts with the view's title" \
  grep -qx "Vuosiraportti vuodelta 1992: Tilien kokonaissaldot:" <<<"$(head -n 1 "$tmp/out")"
check "--print writes bars in block characters" grep -qF "█" "$tmp/out"
check "--print writes no terminal control sequences" not grep -qF $'\e' "$tmp/out"
check "--print says nothing on stderr" [ -z "$err" ]
plain --print accounts PUUTTUU.SDO
check "--print of a missing file exits 1" [ "$status" = 1 ]
check "--print of a missing file gives the program's message" grep -qF "Ei voi avata:" <<<"$err"
plain --journal 1992.SDO
check "--journal exits 0" [ "$status" = 0 ]
check "--journal books against the balancing account" grep -qE '^    Vastatili +-?[0-9]+\.[0-9]{2}$' "$tmp/out"
(cd "$tmp/work" && XDG_CONFIG_HOME="$tmp/config" "$saldora" --print list 1992.SDO 2>"$tmp/err" | head -n 1 >/dev/null)
check "a reader that stops early leaves stderr quiet" [ ! -s "$tmp/err" ]
SALDORA_FIXED_CLOCK="1992-02-30 12:00:00" plain 1992.SDO
check "an unreadable fixed clock exits 2" [ "$status" = 2 ]
check "an unreadable fixed clock is named on stderr" \
  grep -qx "saldora: SALDORA_FIXED_CLOCK must read YYYY-MM-DD HH:MM:SS" <<<"$err"

# --- In tmux ----------------------------------------------------------------
# Starts saldora with ARGS in its own session, from the work folder. The
# shell stays after the program ends, so its status can be read off the
# screen as "EXIT=n". The size is 110 x 42 unless size gives another
# ("80 24"); extra_env, options and settings for env, changes the
# environment; term is TERM, tmux-256color unless it says otherwise; clock
# is the fixed moment, 1992-03-14 12:00:00 unless it says otherwise.
size=""
extra_env=""
term=""
clock=""
# Each session has a state folder of its own (recovery copies of unsaved
# changes), unless state_home names one that sessions share.
start() {  # start SESSION CONFIG_DIR ARGS...
  local session=$1 config=$2
  shift 2
  {
    echo "cd $(printf %q "$tmp/work")"
    printf 'env -u TZ %s TERM=%q HOME=%q XDG_CONFIG_HOME=%q XDG_STATE_HOME=%q XDG_RUNTIME_DIR=%q ' \
      "$extra_env" "${term:-tmux-256color}" "$tmp/home" "$config" "${state_home:-$tmp/state/$session}" "$tmp/runtime"
    printf 'SALDORA_FIXED_CLOCK=%q %q' "${clock:-1992-03-14 12:00:00}" "$saldora"
    printf ' %q' "$@"
    echo '; echo "EXIT=$?"'
    echo 'exec sleep 600'
  } >"$tmp/$session.sh"
  # shellcheck disable=SC2086
  start_session "$session" ${size:-110 42} "$tmp/$session.sh"
}

# The texts shown in the highlight colour (COLOR_HIGHLIGHT, which the
# 256-colour palette shows as 18), one a line: the selected list line, the
# chosen menu, the active caption's system box.
highlighted() {
  t capture-pane -p -e -t "$pane" | grep -o $'\e\\[48;5;18m[^\e]*' | sed 's/^\x1b\[48;5;18m//'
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

# F6 steps 221 -> 222 -> 223 -> 224 -> 225 -> 221, each report beside its
# view's control panel.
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


# --- Building a ledger in the dialogs --------------------------------------
# A new ledger by the keyboard: the year by F8, an account by F5, a
# transaction by F4 with Finnish letters typed in the UTF-8 terminal; saved
# under a new name, whose file holds the texts in Windows-1252, and shown
# again by the next start.
escape_from() {  # escape_from WHAT CAPTION: Esc, and the dialog is gone
  t send-keys -t "$pane" Escape
  expect_gone "$1" "$2"
}
start build "$tmp/config-build"
expect "a new ledger" "$caption - (nimetön)" 600
t send-keys -t "$pane" F8
expect "F8 opens the settings" "Määritykset"
expect "the settings suggest the clock's year" "Vuosi:     1992"
t send-keys -t "$pane" Enter
expect_gone "OK sets the year" "Määritykset"
t send-keys -t "$pane" F5
expect "F5 opens the account names" "Tilien nimet"
t send-keys -t "$pane" -l "Sähkö ja öljy"
t send-keys -t "$pane" Enter
expect "Enter adds the account" "1 kpl"
expect "the account is listed" "│Sähkö ja öljy"
escape_from "Esc closes the account names" "Tilien nimet"
t send-keys -t "$pane" F4
expect "F4 opens the entry" "Tapahtumien kirjaus"
expect "the empty ledger's counter" "0 / 0"
t send-keys -t "$pane" -l "Äidin lähikauppa: åÅéü"
t send-keys -t "$pane" Tab
t send-keys -t "$pane" -l -- "-42.50"
t send-keys -t "$pane" M-p
t send-keys -t "$pane" -l "3.14"
t send-keys -t "$pane" Enter
expect "Enter stores the transaction" "1 / 1"
expect "the amount is stored without its sign" "Summa:     42.50"
escape_from "Esc closes the entry" "Tapahtumien kirjaus"
t send-keys -t "$pane" F6
expect "the list shows the Finnish letters" "03.14.92  Äidin lähikauppa: åÅéü"
expect "and the amount as income: a new ledger's first account is an income account" "42.50  Sähkö ja öljy"
t send-keys -t "$pane" M-F2
expect "Alt+F2 asks for a name" "Talleta tiedosto nimellä"
t send-keys -t "$pane" -l "suomi"
t send-keys -t "$pane" Enter
expect "the caption names the saved ledger" "$caption - suomi.SDO"
close_and_expect_exit "Alt+F4 after the save"
check "the file holds the description in Windows-1252" \
  env LC_ALL=C grep -qaF "$(printf '\304idin l\344hikauppa: \345\305\351\374')" "$tmp/work/suomi.SDO"
check "and the account's name" env LC_ALL=C grep -qaF "$(printf 'S\344hk\366 ja \366ljy')" "$tmp/work/suomi.SDO"
check "and no UTF-8 of them" not env LC_ALL=C grep -qaF "lähikauppa" "$tmp/work/suomi.SDO"
start build_again "$tmp/config-build" suomi.SDO
expect "the saved ledger shows its transaction again" "03.14.92  Äidin lähikauppa: åÅéü" 600
close_and_expect_exit "Alt+F4 on the saved ledger"

# This year's ledger, on Christmas Eve 2026, with Finnish dates: the
# suggested year taken, an account, a transaction of today by an empty date
# and one of "1.1"; saved, and shown again with its averages by the next
# start.
clock="2026-12-24 10:00:00"
mkdir -p "$tmp/config-year/saldora"
printf '[intl]\niDate=1\nsDate=.\n' >"$tmp/config-year/saldora/WIN.INI"
start year "$tmp/config-year"
expect "a new ledger of 2026" "$caption - (nimetön)" 600
t send-keys -t "$pane" F8
expect "the settings suggest 2026" "Vuosi:     2026"
t send-keys -t "$pane" Enter
expect_gone "OK takes the suggested year" "Määritykset"
t send-keys -t "$pane" F5
expect "F5 opens the account names for 2026" "Tilien nimet"
t send-keys -t "$pane" -l "Palkka"
t send-keys -t "$pane" Enter
expect "the account of 2026 is added" "1 kpl"
escape_from "Esc closes the account names of 2026" "Tilien nimet"
t send-keys -t "$pane" F4
expect "F4 opens the entry in a ledger of 2026" "Tapahtumien kirjaus"
t send-keys -t "$pane" -l "Joulukahvi"
t send-keys -t "$pane" Tab
t send-keys -t "$pane" -l "3.50"
t send-keys -t "$pane" Enter
expect "an empty date stores today" "Pvm:       24.12.26"
expect "and the counter counts it" "1 / 1"
t send-keys -t "$pane" -l "Palkka tammikuu"
t send-keys -t "$pane" Tab
t send-keys -t "$pane" -l "2500"
t send-keys -t "$pane" M-p
t send-keys -t "$pane" Delete
t send-keys -t "$pane" -l "1.1"
t send-keys -t "$pane" Enter
expect "1.1 stores the first of January 2026" "Pvm:       01.01.26"
expect "as a second transaction" "2 / 2"
escape_from "Esc closes the entry of 2026" "Tapahtumien kirjaus"
t send-keys -t "$pane" F6
expect "the list shows 1.1 first" "  1  01.01.26  Palkka tammikuu"
expect "and today second" "  2  24.12.26  Joulukahvi"
t send-keys -t "$pane" M-F2
expect "Alt+F2 asks for the name of the ledger of 2026" "Talleta tiedosto nimellä"
t send-keys -t "$pane" -l "joulu"
t send-keys -t "$pane" Enter
expect "the ledger of 2026 is saved" "$caption - joulu.SDO"
close_and_expect_exit "Alt+F4 after saving the ledger of 2026"
start year_again "$tmp/config-year" joulu.SDO
expect "the saved ledger of 2026 shows its first transaction" "  1  01.01.26  Palkka tammikuu" 600
expect "and the one of today" "  2  24.12.26  Joulukahvi"
t send-keys -t "$pane" F6 F6 F6
expect "its account report averages over the months so far" "208.62 ( 12 kk)"
expect "and over the days so far" "6.99 (358 pv)"
close_and_expect_exit "Alt+F4 on the saved ledger of 2026"
clock=""

# One transaction by the mouse alone: the entry from the menu, the date by
# "Tänään", an account from the list scrolled by its arrow, "Lisää",
# "Exit", and "Talleta" from the menu; the file grows by one record.
cp "$example" "$tmp/work/hiiri.SDO"
start mouse "$tmp/config-mouse" hiiri.SDO
expect "started for the mouse" "$first_line" 600
click_text "Tilitapahtumat"
expect "a click opens Tilitapahtumat" "Kirjaus..."
click_text "Kirjaus..."
expect "a click opens the entry" "Tapahtumien kirjaus"
click_text "[ Tänään ]"
expect "Tänään writes the clock's date" "Pvm:       03.14.92"
if at=$(find_text "▼│ [ Viimeinen ]"); then
  for _ in 1 2 3; do click_at $at; done
  expect "the list's arrow scrolls the accounts" "│Puhelin"
else
  session_fail "no arrow of the account list"
fi
if at=$(find_text "│Puhelin"); then
  click_at ${at% *} $((${at#* } + 1))
  expect "a click chooses the account, an expense one" "Tilinimi:        Menot"
else
  session_fail "no Puhelin in the account list"
fi
click_text "Lisää"
expect "a click on Lisää stores the transaction" "348 / 348"
click_text "[ Exit ]"
expect_gone "a click on Exit closes the entry" "Tapahtumien kirjaus"
click_text "Tiedosto"
expect "a click opens Tiedosto" "Talleta tiedostoon..."
click_text "Talleta"
expect_gone "a click on Talleta closes the menu" "Talleta tiedostoon..."
close_and_expect_exit "Alt+F4 after the save, with no question"
check "the saved file is one transaction record longer" \
  [ "$(stat -c %s "$tmp/work/hiiri.SDO")" = "$(($(stat -c %s "$example") + 49))" ]

# --- A terminal that goes away --------------------------------------------
# A transaction entered, then SIGHUP as when the terminal's window is
# closed: the program ends at once, the ledger file as it was, and its
# changes wait in the state folder. The next start on the ledger offers
# them back, and taking them shows the same list and sums.
any_file() { compgen -G "$1" >/dev/null; }  # any_file PATTERN
cp "$example" "$tmp/work/hup.SDO"
state_home="$tmp/state-hup" start hup "$tmp/config-hup" hup.SDO
expect "started for the hang-up" "$first_line" 600
t send-keys -t "$pane" F4
expect "F4 opens the entry for the hang-up" "Tapahtumien kirjaus"
t send-keys -t "$pane" -l "Kadonnut pääte"
t send-keys -t "$pane" Tab
t send-keys -t "$pane" -l "12.34"
t send-keys -t "$pane" M-p
t send-keys -t "$pane" -l "1.1."
t send-keys -t "$pane" Enter
expect "Enter stores the transaction to be kept" "348 / 348"
escape_from "Esc closes the entry before the hang-up" "Tapahtumien kirjaus"
expect "the list shows the new transaction" "Kadonnut pääte"
list_before=$(capture)
t send-keys -t "$pane" F6
expect "F6 shows the totals by month" "Kuukausi"
report_before=$(capture)
program=$(ps -o pid= --ppid "$(t display-message -p -t "$pane" '#{pane_pid}')" | tr -d ' ')
check "the program runs in the pane" [ -n "$program" ]
kill -HUP "$program"
expect "SIGHUP ends the program without a question" "EXIT="
check "the ledger file is as it was" cmp -s "$example" "$tmp/work/hup.SDO"
check "the changes wait in the state folder" any_file "$tmp/state-hup/saldora/hup.SDO.*.recovery"
state_home="$tmp/state-hup" start hup_again "$tmp/config-hup" hup.SDO
expect "the next start offers the changes back" "Tallettamattomat muutokset" 600
expect "naming the ledger" "hup.SDO"
t send-keys -t "$pane" Enter
expect_gone "Yes takes them up" "Tallettamattomat muutokset"
expect "the list shows the transaction again" "Kadonnut pääte"
check "the same list as before the hang-up" [ "$(capture)" = "$list_before" ]
t send-keys -t "$pane" F6
expect "F6 shows the totals by month again" "Kuukausi"
check "the same sums as before the hang-up" [ "$(capture)" = "$report_before" ]
t send-keys -t "$pane" M-F4
expect "the taken-up changes are unsaved" "Talleta muutokset"
t send-keys -t "$pane" M-e
expect_exit "No ends the program" 0
check "the changes let go leave no copy" not any_file "$tmp/state-hup/saldora/*.recovery"
check "and the file stays as it was" cmp -s "$example" "$tmp/work/hup.SDO"

# --- Restoring and searching ------------------------------------------------
# The first transaction deleted in the entry dialog comes back by Shift+F4
# at its place; saved, the file is as long as before. A search forward
# selects the first hit and F3 the next, until the search is done.
cp "$example" "$tmp/work/palautus.SDO"
start restore "$tmp/config-restore" palautus.SDO
expect "started for the restore" "$first_line" 600
t send-keys -t "$pane" F4
expect "F4 opens the entry on the first transaction" "Tapahtuma: Vuokra tammikuu"
t send-keys -t "$pane" M-o
expect "Poista deletes it" "1 / 346"
escape_from "Esc closes the entry" "Tapahtumien kirjaus"
expect "the list goes without it" "  1  01.02.92  Vastikkeen vesimaksu"
t send-keys -t "$pane" S-F4
expect "Shift+F4 opens the restore on the oldest deleted transaction" "No:        1 / 7"
t send-keys -t "$pane" M-v
expect "Viimeinen shows the one deleted last" "No:        7 / 7"
expect "which is the first transaction" "Tapahtuma: Vuokra tammikuu"
t send-keys -t "$pane" Enter
expect_gone "Enter restores it and closes the dialog" "Tapahtumien palautus"
expect "the list shows it at its place again" "  1  01.01.92  Vuokra tammikuu"
t send-keys -t "$pane" M-i
expect "Alt+I opens Tiedosto" "Talleta tiedostoon..."
t send-keys -t "$pane" t
expect_gone "Talleta saves under the ledger's name" "Talleta tiedostoon..."
open_search() {  # open_search WHAT: "Etsi..." from the menu
  t send-keys -t "$pane" M-t
  expect "$1: Alt+T opens Tilitapahtumat" "Etsi seuraava"
  t send-keys -t "$pane" e
  expect "$1: E opens the search" "Etsi tilitapahtuma"
}
open_search "the first search"
t send-keys -t "$pane" -l "ALEPA"
t send-keys -t "$pane" Enter
expect_gone "Enter searches forward" "Etsi tilitapahtuma"
expect_selected "the first Alepa is selected, case ignored" '^  6  01\.04\.92  Alepa'
t send-keys -t "$pane" F3
expect_selected "F3 selects the next one" '^ 14  01\.11\.92  Alepa'
open_search "the second search"
expect "the search shows the word again" "Hakusana:   ALEPA"
t send-keys -t "$pane" -l "Talvirenkaat"
t send-keys -t "$pane" Enter
expect_selected "a hit far down the list is scrolled into view" '^304  11\.13\.92  Talvirenkaat'
t send-keys -t "$pane" F3
expect "past the last hit the search is done" "Haku suoritettu."
t send-keys -t "$pane" Enter
expect_gone "Enter closes the message" "Haku suoritettu."
close_and_expect_exit "Alt+F4 after the save"
check "the saved file is as long as the example" [ "$(stat -c %s "$tmp/work/palautus.SDO")" = "$(stat -c %s "$example")" ]

# --- The help window and the info box -------------------------------------
# F1 opens the help window at half the terminal's size; Page Down, Right and
# End scroll it, a second F1 leaves it as it is, Esc closes it. In a larger
# terminal it is larger; Alt+F4 closes it and leaves the main window. F9
# shows the info box of the example ledger; only Enter closes the about box.
size="80 24"
start help "$tmp/config-help" 1992.SDO
expect "started for the help window" "$first_line" 600
t send-keys -t "$pane" F1
expect "F1 opens the help window" "[-]          Saldora Help"
expect "it shows the help text from its first line" "║ Saldora  v 1.23    Kotikirjanpito-oh▓║"
t send-keys -t "$pane" NPage
expect "Page Down moves by the eight lines shown" "║     sekä raporteissa graafiset pylvä▲║"
t send-keys -t "$pane" Right
expect "Right moves the text by eight characters" "║ä raporteissa graafiset pylväskuvaaja▲║"
t send-keys -t "$pane" End
expect "End shows the text's last line at the bottom" "║           Talleta tiedosto uudella n▼║"
t send-keys -t "$pane" F1
expect "a second F1 leaves the help window where it was" "║           Talleta tiedosto uudella n▼║"
check "there is still one help window" [ "$(capture | grep -cF "Saldora Help")" = 1 ]
expect_absent "nothing after the end marker shows" "\\"
t send-keys -t "$pane" Escape
expect_gone "Esc closes the help window" "Saldora Help"
expect "the main window is back" "$first_line"
close_and_expect_exit "Alt+F4 after the help window"

size="120 45"
start help_large "$tmp/config-help" 1992.SDO
expect "started at 120 x 45" "$first_line" 600
t send-keys -t "$pane" F1
expect "the help window shows whole lines" "║ Saldora  v 1.23    Kotikirjanpito-ohjelma"
t send-keys -t "$pane" End
expect "and its last line whole" "║     F12           Talleta tiedosto uudella nimellä "
t send-keys -t "$pane" M-F4
expect_gone "Alt+F4 closes the help window" "Saldora Help"
expect "and leaves the main window" "$caption - 1992.SDO"
t send-keys -t "$pane" F9
expect "F9 opens the info box" "║ Tiedosto:"
expect "with the ledger's file" "/work/1992.SDO"
expect "its year" "Vuosi:           1992"
expect "and its transactions" "Tilitapahtumia:  347"
t send-keys -t "$pane" Enter
expect_gone "Enter closes the info box" "Tilitapahtumia:"
t send-keys -t "$pane" M-h t
expect "the about box" "Versio 1.23  11.5.1992"
# An Esc followed at once by another key would read as Alt with that key.
t send-keys -t "$pane" Escape
sleep 0.5
expect "Esc leaves the about box open" "Versio 1.23  11.5.1992"
t send-keys -t "$pane" Enter
expect_gone "Enter closes it" "Versio 1.23"
close_and_expect_exit "Alt+F4 after the info and about boxes"
size=""

# --- The golden screens -----------------------------------------------------
# Each run of the script in a session of its own at 80 x 24, each screen
# compared with the file that the headless test compares.
replay_screens() {
  local line verb rest number=0 run=0 first=no
  size="80 24"
  while IFS= read -r line || [ -n "$line" ]; do
    [[ -z "$line" || "$line" == \#* ]] && continue
    verb=${line%% *}
    rest=""
    [[ "$line" == *" "* ]] && rest=${line#* }
    case $verb in
      run)
        [ -n "$pane" ] && t kill-session -t "$pane" >/dev/null 2>&1
        run=$((run + 1))
        # shellcheck disable=SC2086
        start "golden$run" "$tmp/golden-config-$run" $rest
        first=yes
        ;;
      screen)
        # "NAME marks": the file holds the marks too, which expect_screen
        # compares where it finds them.
        rest=${rest%% *}
        if [ $first = yes ]; then
          expect_screen "run $run ($rest): the first screen" "$screens/$rest.txt" 600
        else
          expect_screen "run $run: screen $rest" "$screens/$rest.txt"
        fi
        first=no
        ;;
      keys)
        # Keys before the run's first screen wait for the program's window,
        # as the headless run only begins once the program waits.
        if [ $first = yes ]; then expect "run $run: the program shows its window" "$caption" 600; fi
        # shellcheck disable=SC2086
        t send-keys -t "$pane" $rest
        ;;
      type) t send-keys -t "$pane" -l -- "$rest" ;;
      right-click)
        # shellcheck disable=SC2086
        mouse_at 2 $rest
        ;;
      *) fail "screens/script.txt: an unknown line: $line" ;;
    esac
  done <"$screens/script.txt"
  [ -n "$pane" ] && t kill-session -t "$pane" >/dev/null 2>&1
  size=""
}
replay_screens

# --- Charts without colours, and without box drawing ---------------------------
# Where the terminal has no colours, a bar's fill tells income from expense:
# full blocks and medium shades, in the legend too. The Linux console and a
# locale without UTF-8 draw whole cells of ASCII.
chart_of() {  # chart_of SESSION WHAT: the totals by account with their chart
  start "$1" "$tmp/config-$1" 1992.SDO
  expect "$2: started" "$first_line" 600
  t send-keys -t "$pane" F6 F6
  expect "$2: the totals by account" "[ ] Grafiikka"
  t send-keys -t "$pane" Space
  expect "$2: Space turns the graphics on" "[X] Grafiikka"
}
term=xterm-mono
chart_of mono "TERM=xterm-mono"
expect "without colours the legend shows income in full blocks" "Tulot:  ██████████ Tili"
expect "and expense in medium shades" "Menot:  ▒▒▒▒▒▒▒▒▒▒ Palkka"
expect "the largest share's bar reaches the chart's end in full blocks" \
  "89.89        ██████████████████████████████████ "
expect "an expense bar is shaded, its end rounded to a whole cell" "35.16        ▒▒▒▒▒▒▒▒▒▒▒▒▒ "
expect "an income bar ends in an eighth of a cell" "5.61        ██▏ "
close_and_expect_exit "Alt+F4 without colours"
term=linux
chart_of console "TERM=linux"
expect "the Linux console shows the legend in whole cells of #" "Tulot:  ########## Tili"
expect "and both kinds' bars" "35.16        ############# "
expect_absent "no eighth of a cell" "▏"
# The console has no second screen to give back, so the program's last
# screen stays; only the status tells.
t send-keys -t "$pane" M-F4
expect_exit "Alt+F4 on the Linux console" 0
t kill-session -t "$pane" >/dev/null 2>&1
term=xterm-mono
extra_env="LC_ALL=C"
chart_of ascii "LC_ALL=C, no colours"
expect "in ASCII income fills with #" "Tulot:  ########## Tili"
expect "and expense with :" "Menot:  :::::::::: Palkka"
expect "an expense bar of colons" "35.16        ::::::::::::: "
close_and_expect_exit "Alt+F4 in ASCII"
term=""
extra_env=""

# --- The view to a text file -------------------------------------------------
# Shift+F7 on each view writes TEKSTI.TXT beside the ledger with what
# --print writes of the same view: the list, the month totals, the accounts,
# the first account and the clock's month (March).
cp "$example" "$tmp/work/TEKSTI.SDO"
size="80 24"
start textfile "$tmp/config-text" TEKSTI.SDO
expect "the ledger for the text file is shown" "TEKSTI.SDO" 600
views=(list months accounts account=1 month=3)
for ((v = 0; v < ${#views[@]}; v++)); do
  view=${views[$v]}
  (cd "$tmp/work" && XDG_CONFIG_HOME="$tmp/config-text" "$saldora" --print "$view" TEKSTI.SDO >"$tmp/expected.txt")
  t send-keys -t "$pane" S-F7
  expect "$view: Shift+F7 opens the dialog under its caption" "ASCII tulostus TEKSTI.SDO"
  expect "$view: the dialog offers the name beside the ledger" "TEKSTI.TXT"
  t send-keys -t "$pane" Enter
  if [ "$v" -gt 0 ]; then
    expect "$view: the file of the last view is replaced after the question" "Korvaa olemassaoleva:"
    t send-keys -t "$pane" K
  fi
  expect_gone "$view: the dialog closes" "ASCII tulostus"
  written=no
  for ((i = 0; i < 100; i++)); do
    if cmp -s "$tmp/expected.txt" "$tmp/work/TEKSTI.TXT"; then written=yes; break; fi
    sleep 0.05
  done
  if [ $written = yes ]; then pass "$view: TEKSTI.TXT holds what --print writes"; else
    fail "$view: TEKSTI.TXT differs from --print $view"; diff "$tmp/expected.txt" "$tmp/work/TEKSTI.TXT" | head -n 20
  fi
  t send-keys -t "$pane" F6
done
close_and_expect_exit "Alt+F4 after the text files"
size=""

# --- Printing -----------------------------------------------------------------
# Ctrl+Alt+Shift+F2 where no print system answers: the message, the print
# dialog with the PDF file alone, and NAME.PDF beside the ledger with the
# view's lines.
extra_env="CUPS_SERVER=$(printf %q "$tmp/no-print-system.sock")"
chart_of print "no print system"
t send-keys -t "$pane" C-M-S-F2
expect "without a print system Ctrl+Alt+Shift+F2 says so" "Virhe kirjoitinajurin lataamisessa."
t send-keys -t "$pane" Enter
expect "the print dialog names the ledger" "Kirjoitintulostus 1992.SDO"
expect "and offers the PDF file" "│PDF-tiedostoon"
t send-keys -t "$pane" Enter
expect_gone "Enter prints and closes the dialog" "Kirjoitintulostus"
close_and_expect_exit "Alt+F4 after printing"
extra_env=""
check "the PDF is beside the ledger" [ -s "$tmp/work/1992.PDF" ]
if command -v pdftotext >/dev/null 2>&1; then
  pdftotext -layout "$tmp/work/1992.PDF" "$tmp/1992.txt" 2>/dev/null
  check "the PDF holds the view's title" grep -qF "Vuosiraportti vuodelta 1992: Tilien kokonaissaldot:" "$tmp/1992.txt"
  check "and its lines" grep -qE "^Pankkikulut +150\.00 +0\.12" "$tmp/1992.txt"
else
  echo "SKIPPED: the PDF's text (pdftotext of poppler-utils is not installed)"
fi

# --- Under the locale of the program's users ----------------------------------
# LANG=fi_FI.UTF-8, whose printf writes a decimal comma. Where the system
# has no such locale, one is built into the test's folder.
has_comma() { env "$@" LC_ALL= LANG=fi_FI.UTF-8 bash -c 'printf "%.2f" 3' 2>/dev/null | grep -qx '3,00'; }
finnish=""
if has_comma; then
  finnish=system
elif command -v localedef >/dev/null 2>&1; then
  mkdir -p "$tmp/locale"
  localedef -i fi_FI -f UTF-8 "$tmp/locale/fi_FI.UTF-8" >/dev/null 2>&1
  if has_comma LOCPATH="$tmp/locale"; then finnish="$tmp/locale"; fi
fi
if [ -z "$finnish" ]; then
  echo "SKIPPED: no fi_FI.UTF-8 locale and none could be built (Debian's locales package gives localedef)"
else
  extra_env="-u LC_ALL LANG=fi_FI.UTF-8"
  [ "$finnish" != system ] && extra_env="$extra_env LOCPATH=$(printf %q "$finnish")"
  start finnish "$tmp/config-fi" 1992.SDO
  expect "under fi_FI.UTF-8 the list shows amounts with a full stop" "3450.00- Vuokra" 600
  expect "and an income without a sign" "640.00  Asumistuki"
  expect_absent "no amount has a decimal comma" "3450,00"
  expect "the UTF-8 character set still draws the frames" "╔═"
  close_and_expect_exit "Alt+F4 under fi_FI.UTF-8"
  extra_env=""
fi

finish
