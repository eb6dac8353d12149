#!/usr/bin/env bash
# End-to-end tests of the terminal front end: runs the demo program in a
# private tmux server of a fixed size, drives it with keys and mouse reports
# and reads the screen back with capture-pane.
#
# usage: run_tmux_tests.sh DEMO_BINARY SCREEN_TEST_BINARY
# Exits 77 (skipped) only when tmux is missing.
set -u

demo=$1
screen_test=$2

if ! command -v tmux >/dev/null 2>&1; then
  echo "SKIPPED: tmux is not installed (scripts/install-deps.sh installs it)"
  exit 77
fi

export LC_ALL=C.UTF-8
tmp=$(mktemp -d)
socket="saldora-test-$$"
failures=0
trap 'tmux -L "$socket" kill-server >/dev/null 2>&1; rm -rf "$tmp"' EXIT

t() { tmux -L "$socket" -f /dev/null "$@"; }
capture() { t capture-pane -p -t demo | sed 's/ *$//'; }
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
pass() { echo "ok: $*"; }

# Polls the screen until it shows text; a bounded wait, never a fixed sleep.
wait_for() {
  local text=$1 tries=${2:-100} screen
  for ((i = 0; i < tries; i++)); do
    screen=$(capture)
    if grep -qF -- "$text" <<<"$screen"; then return 0; fi
    if [ "$text" != DEMO-ENDED ] && grep -qF DEMO-ENDED <<<"$screen"; then
      echo "FAIL: the program ended while the test waited for '$text'"
      printf '%s\n' "$screen"
      exit 1
    fi
    sleep 0.05
  done
  return 1
}
wait_gone() {
  local text=$1
  for ((i = 0; i < 100; i++)); do
    if ! capture | grep -qF -- "$text"; then return 0; fi
    sleep 0.05
  done
  return 1
}
expect() {  # expect WHAT TEXT
  if wait_for "$2"; then pass "$1"; else fail "$1: '$2' not on the screen"; capture; fi
}

# Waits until the pane equals a screen the headless driver wrote.
expect_same_screen() {
  local name=$1 file="$tmp/screens/$1.txt"
  for ((i = 0; i < 100; i++)); do
    if [ "$(capture)" = "$(sed 's/ *$//' "$file")" ]; then pass "screen '$name' equals the headless driver's"; return; fi
    sleep 0.05
  done
  fail "screen '$name' differs from the headless driver's"
  diff <(sed 's/ *$//' "$file") <(capture) | head -40
}

# The row and column (1-based) of the first cell of text on the screen; on a
# row that also shows after, when given.
find_text() {
  local text=$1 after=${2:-} row=0 line prefix
  while IFS= read -r line; do
    row=$((row + 1))
    [[ "$line" == *"$text"* ]] || continue
    [[ -z "$after" || "$line" == *"$after"* ]] || continue
    prefix=${line%%"$text"*}
    echo "$row $((${#prefix} + 1))"
    return 0
  done < <(capture)
  return 1
}

# A left click at a cell, in the encoding the program asked the terminal for.
click_at() {
  local row=$1 column=$2
  if [ "$(t display-message -p -t demo '#{mouse_sgr_flag}')" = 1 ]; then
    t send-keys -t demo -l $'\e'"[<0;${column};${row}M"
    t send-keys -t demo -l $'\e'"[<0;${column};${row}m"
  else
    local x y
    x=$(printf "\\$(printf %03o $((32 + column)))")
    y=$(printf "\\$(printf %03o $((32 + row)))")
    t send-keys -t demo -l $'\e'"[M ${x}${y}"
    t send-keys -t demo -l $'\e'"[M#${x}${y}"
  fi
}
click_text() {
  local at
  if ! at=$(find_text "$@"); then fail "no '$1' to click"; return 1; fi
  # shellcheck disable=SC2086
  click_at $at
}

if [ ! -x "$demo" ] || [ ! -x "$screen_test" ]; then
  echo "FAIL: $demo or $screen_test is not built"
  exit 1
fi
mkdir -p "$tmp/screens" "$tmp/config"

# The headless driver's screens for the key script replayed below.
if ! SALDORA_DEMO_SCREENS="$tmp/screens" "$screen_test" --gtest_filter=DemoScreen.KeyScriptScreens >"$tmp/gtest.log" 2>&1; then
  cat "$tmp/gtest.log"
  fail "the headless key script"
fi

cat >"$tmp/run.sh" <<SCRIPT
stty -a >"$tmp/stty.before"
echo DEMO-STARTING
env TERM=tmux-256color XDG_CONFIG_HOME="$tmp/config" HOME="$tmp/config" SALDORA_FIXED_CLOCK="1992-03-15 12:00:00" "$demo"
echo \$? >"$tmp/exit"
stty -a >"$tmp/stty.after"
echo DEMO-ENDED
exec sleep 120
SCRIPT

t new-session -d -x 80 -y 24 -s demo "sh $tmp/run.sh"

# Start-up and the key script, screen by screen against the headless driver.
expect "start-up screen" "Komento: -"
expect_same_screen start
t send-keys -t demo M-m
expect "Alt+M opens its popup" "Kysymys..."
expect_same_screen menu
t send-keys -t demo Enter
t send-keys -t demo -l Testi
expect "typing in the dialog's edit field" "Testi"
expect_same_screen dialog
t send-keys -t demo Tab Space Enter
expect "Tab, Space on the check box and Enter end the dialog" "Lomake: Testi / valmis / tulo / -"
expect_same_screen closed

# F10 enters the menu bar; Enter opens its first popup.
t send-keys -t demo F10
t send-keys -t demo Enter
expect "F10 and Enter open the first popup" "Lopeta"
t send-keys -t demo Escape
if wait_gone "Lopeta"; then pass "Esc closes the popup"; else fail "Esc leaves the popup open"; fi
# A lone Esc is told from an Alt key by the pause after it, which a person's
# typing always leaves; the front end waits 25 ms.
sleep 0.1
t send-keys -t demo Escape
sleep 0.1

# Every key of the accelerator table arrives as its own command.
for pair in F1:241 F2:250 F3:215 F4:211 F5:231 F6:244 F7:251 F8:232 F9:242 F11:252 F12:246 \
            S-F4:213 S-F6:245 S-F7:207 C-F1:201 C-F2:202 M-F2:204 M-S-F2:203 C-M-S-F2:205; do
  key=${pair%%:*} command=${pair##*:}
  t send-keys -t demo "$key"
  if wait_for "Komento: $command" 40; then pass "$key sends $command"; else fail "$key does not send $command"; fi
done

# The mouse: a menu, a menu item, a list line, a list's scroll bar, buttons
# and the window's scroll bar.
if [ "$(t display-message -p -t demo '#{mouse_any_flag}#{mouse_button_flag}#{mouse_standard_flag}')" = 000 ]; then
  fail "the program asked the terminal for no mouse reports"
fi
click_text "Muokkaa"
expect "a click on the menu bar opens the popup" "Kysymys..."
click_text "Lomake..."
expect "a click on a menu item opens the dialog" "Rivit:"
click_text "Kolmas"
click_text "▼" "Neljäs"
expect "a click on the list's scroll bar scrolls it" "Viides"
click_text "OK"
expect "clicks on a list line and on OK" "tulo / Kolmas"
click_text "▼"
expect "a click on the window's scroll bar" "Vieritys: 1"
t send-keys -t demo M-m k
expect "the message box" "Jatketaanko?"
click_text "Ei"
expect "a click on a message box button" "Vastaus: ei"

# A resize: the maximized window follows the terminal.
t resize-window -t demo -x 100 -y 30
resized=no
for ((i = 0; i < 100; i++)); do
  screen=$(capture)
  last=$(printf '%s\n' "$screen" | sed -n 30p)
  first=$(printf '%s\n' "$screen" | sed -n 1p)
  if [ ${#first} -eq 100 ] && [[ "$last" == ╚* || "$last" == └* ]]; then resized=yes; break; fi
  sleep 0.05
done
if [ $resized = yes ]; then pass "the window follows a resize to 100 x 30"; else fail "the window does not follow the resize"; capture; fi

# Alt+F4 ends the program and leaves the terminal as it was.
t send-keys -t demo M-F4
if wait_for "DEMO-ENDED"; then
  pass "Alt+F4 ends the program"
  [ "$(cat "$tmp/exit")" = 0 ] && pass "exit status 0" || fail "exit status $(cat "$tmp/exit")"
  # The size changed with the resize; every mode must be as it was.
  modes() { sed 's/rows [0-9]*; columns [0-9]*;//' "$1"; }
  if diff <(modes "$tmp/stty.before") <(modes "$tmp/stty.after") >/dev/null; then pass "the tty modes are as before"; else
    fail "the tty modes changed"; diff <(modes "$tmp/stty.before") <(modes "$tmp/stty.after"); fi
  state=$(t display-message -p -t demo '#{alternate_on} #{cursor_flag} #{keypad_flag} #{mouse_any_flag}#{mouse_button_flag}#{mouse_standard_flag}#{mouse_sgr_flag}')
  if [ "$state" = "0 1 0 0000" ]; then pass "no alternate screen, cursor shown, keypad and mouse off"; else
    fail "terminal state left behind (alternate cursor keypad mouse): $state"; fi
  if capture | grep -qF "Komento:"; then fail "the program's screen is left on the terminal"; else
    pass "the shell's screen is back"; fi
else
  fail "Alt+F4 does not end the program"
  capture
fi

if [ $failures -gt 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "all tmux checks passed"
