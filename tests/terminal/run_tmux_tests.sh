#!/usr/bin/env bash
# End-to-end tests of the terminal front end: runs the demo program in a
# private tmux server of a fixed size, drives it with keys and mouse reports
# and reads the screen back with capture-pane; then the terminal's life
# cycle: the modes it sets and puts back, the end by a signal, a crash, and
# a suspension with Ctrl+Z and fg.
#
# usage: run_tmux_tests.sh DEMO_BINARY SCREEN_TEST_BINARY
# Exits 77 (skipped) only when tmux is missing.
set -u

demo=$(realpath -- "$1")
screen_test=$(realpath -- "$2")
# shellcheck source=../support/tmux_helpers.sh
source "$(dirname "$0")/../support/tmux_helpers.sh"
tmux_suite saldora-demo-test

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

# The demo's environment: our own settings folder and the clock of the
# headless screens.
demo_command=$(printf 'env -u TZ TERM=tmux-256color XDG_CONFIG_HOME=%q HOME=%q SALDORA_FIXED_CLOCK=%q' \
  "$tmp/config" "$tmp/config" "1992-03-15 12:00:00")

# A session whose script keeps the tty's modes before and after the demo,
# the demo's process id (the shell becomes the demo), its exit status, and
# when asked the bytes it writes to the terminal, through script(1).
start_demo() {  # start_demo SESSION [log]
  local session=$1 run
  run=$(printf 'exec %q' "$demo")
  if [ "${2:-}" = log ]; then run=$(printf 'exec script -q -f -e -c %q %q' "$demo" "$tmp/$session.log"); fi
  printf 'echo $$ >%q\n%s\n' "$tmp/$session.pid" "$run" >"$tmp/$session.inner.sh"
  cat >"$tmp/$session.sh" <<SCRIPT
stty -g >"$tmp/$session.stty.before"
$demo_command sh "$tmp/$session.inner.sh"
status=\$?
stty -g >"$tmp/$session.stty.after"
echo "EXIT=\$status"
exec sleep 600
SCRIPT
  rm -f "$tmp/$session.pid"
  start_session "$session" 80 24 "$tmp/$session.sh"
}

# The terminal after the program: the tty's modes as before, no alternate
# screen, the cursor shown, keypad and mouse off, the shell's screen back.
expect_terminal_restored() {  # expect_terminal_restored WHAT SESSION
  local what=$1 session=$2 state
  if cmp -s "$tmp/$session.stty.before" "$tmp/$session.stty.after"; then pass "$what: the tty modes are as before"; else
    fail "$what: the tty modes changed: $(cat "$tmp/$session.stty.before") / $(cat "$tmp/$session.stty.after")"; fi
  state=$(t display-message -p -t "$pane" '#{alternate_on} #{cursor_flag} #{keypad_flag} #{mouse_any_flag}#{mouse_button_flag}#{mouse_standard_flag}#{mouse_sgr_flag}')
  if [ "$state" = "0 1 0 0000" ]; then pass "$what: no alternate screen, cursor shown, keypad and mouse off"; else
    fail "$what: terminal state left behind (alternate cursor keypad mouse): $state"; fi
  if capture | grep -qF "Komento:"; then fail "$what: the program's screen is left on the terminal"; else
    pass "$what: the shell's screen is back"; fi
}

demo_pid() {  # the demo's process id, once it has started
  local i
  for ((i = 0; i < 100; i++)); do
    if [ -s "$tmp/$pane.pid" ]; then cat "$tmp/$pane.pid"; return 0; fi
    sleep 0.05
  done
  return 1
}

# --- The key script against the headless driver's screens -----------------
start_demo demo
expect "start-up screen" "Komento: -" 600
expect_screen "screen 'start' equals the headless driver's" "$tmp/screens/start.txt"
t send-keys -t "$pane" M-m
expect "Alt+M opens its popup" "Kysymys..."
expect_screen "screen 'menu' equals the headless driver's" "$tmp/screens/menu.txt"
t send-keys -t "$pane" Enter
t send-keys -t "$pane" -l Testi
expect "typing in the dialog's edit field" "Testi"
expect_screen "screen 'dialog' equals the headless driver's" "$tmp/screens/dialog.txt"
t send-keys -t "$pane" Tab Space Enter
expect "Tab, Space on the check box and Enter end the dialog" "Lomake: Testi / valmis / tulo / -"
expect_screen "screen 'closed' equals the headless driver's" "$tmp/screens/closed.txt"

# F10 enters the menu bar; Enter opens its first popup.
t send-keys -t "$pane" F10
t send-keys -t "$pane" Enter
expect "F10 and Enter open the first popup" "Lopeta"
t send-keys -t "$pane" Escape
expect_gone "Esc closes the popup" "Lopeta"
# A lone Esc is told from an Alt key by the pause after it, which a person's
# typing always leaves; the front end waits 25 ms.
sleep 0.1
t send-keys -t "$pane" Escape
sleep 0.1

# Every key of the accelerator table arrives as its own command.
for pair in F1:241 F2:250 F3:215 F4:211 F5:231 F6:244 F7:251 F8:232 F9:242 F11:252 F12:246 \
            S-F4:213 S-F6:245 S-F7:207 C-F1:201 C-F2:202 M-F2:204 M-S-F2:203 C-M-S-F2:205; do
  key=${pair%%:*} command=${pair##*:}
  t send-keys -t "$pane" "$key"
  if wait_for "Komento: $command" 40; then pass "$key sends $command"; else fail "$key does not send $command"; fi
done

# The mouse: a menu, a menu item, a list line, a list's scroll bar, buttons
# and the window's scroll bar.
if [ "$(t display-message -p -t "$pane" '#{mouse_any_flag}#{mouse_button_flag}#{mouse_standard_flag}')" = 000 ]; then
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
t send-keys -t "$pane" M-m k
expect "the message box" "Jatketaanko?"
click_text "Ei"
expect "a click on a message box button" "Vastaus: ei"

# A resize: the maximized window follows the terminal.
t resize-window -t "$pane" -x 100 -y 30
resized=no
for ((i = 0; i < 100; i++)); do
  screen=$(capture)
  last=$(printf '%s\n' "$screen" | sed -n 30p)
  first=$(printf '%s\n' "$screen" | sed -n 1p)
  if [ ${#first} -eq 100 ] && [[ "$last" == ╚* || "$last" == └* ]]; then resized=yes; break; fi
  sleep 0.05
done
if [ $resized = yes ]; then pass "the window follows a resize to 100 x 30"; else fail "the window does not follow the resize"; capture; fi

# Alt+F4 ends the program and leaves the terminal as it was; the size
# changed with the resize, which stty -g does not record.
t send-keys -t "$pane" M-F4
expect_exit "Alt+F4 ends the program" 0
expect_terminal_restored "after Alt+F4" demo

# --- The modes the front end sets and puts back -----------------------------
# The bytes written to the terminal: xterm's Alt mode is saved and set at
# the start and restored at the end, after the last time it was set.
start_demo modes log
expect "started under script" "Komento: -" 600
t send-keys -t "$pane" M-F4
expect_exit "the logged run ends" 0
logged=$(sed 's/\x1b/<ESC>/g' "$tmp/modes.log")
check "the Alt mode is saved, then set" grep -qF '<ESC>[?1036s<ESC>[?1036h' <<<"$logged"
check "the mouse modes are set" grep -qF '<ESC>[?1000h<ESC>[?1002h<ESC>[?1006h' <<<"$logged"
after_last_set=${logged##*"<ESC>[?1036h"}
check "the Alt mode is restored after it was last set" grep -qF '<ESC>[?1036r' <<<"$after_last_set"
check "the mouse modes go off at the end" grep -qF '<ESC>[?1006l<ESC>[?1002l<ESC>[?1000l' <<<"$after_last_set"

# --- Ends by signal ---------------------------------------------------------
# SIGTERM asks the session to end, as a logout does: the program closes
# normally, with status 0 and the terminal as before.
start_demo term
expect "started for SIGTERM" "Komento: -" 600
if pid=$(demo_pid); then
  kill -TERM "$pid"
  expect_exit "SIGTERM ends the program" 0
  expect_terminal_restored "after SIGTERM" term
else
  session_fail "no process id for SIGTERM"
fi

# A crash: the handler puts the terminal back before the signal ends the
# process with its usual status.
for pair in SEGV:139 ABRT:134; do
  signal=${pair%%:*} status=${pair##*:}
  session=crash-$signal
  start_demo "$session"
  expect "started for SIG$signal" "Komento: -" 600
  if pid=$(demo_pid); then
    kill "-$signal" "$pid"
    expect_exit "SIG$signal ends the program" "$status"
    expect_terminal_restored "after SIG$signal" "$session"
  else
    session_fail "no process id for SIG$signal"
  fi
done

# --- Ctrl+Z and fg ----------------------------------------------------------
# An interactive shell with job control, as a person has.
cat >"$tmp/shell.sh" <<SCRIPT
exec env PS1='$ ' bash --norc --noprofile -i
SCRIPT
start_session suspend 80 24 "$tmp/shell.sh"
expect "the shell starts" '$'
t send-keys -t "$pane" -l "$demo_command $(printf %q "$demo")"
t send-keys -t "$pane" Enter
expect "started in the shell" "Komento: -" 600
t send-keys -t "$pane" C-z
expect "Ctrl+Z stops the program" "Stopped"
state=$(t display-message -p -t "$pane" '#{alternate_on} #{mouse_any_flag}#{mouse_button_flag}#{mouse_standard_flag}#{mouse_sgr_flag}')
check "while stopped: no alternate screen, mouse off ($state)" [ "$state" = "0 0000" ]
t send-keys -t "$pane" -l fg
t send-keys -t "$pane" Enter
expect "fg redraws the program's screen" "Komento: -"
expect_screen "after fg the screen is whole again" "$tmp/screens/start.txt"
check "after fg the mouse is on again" [ "$(t display-message -p -t "$pane" '#{mouse_sgr_flag}')" = 1 ]
click_text "Muokkaa"
expect "after fg a click opens the popup" "Kysymys..."
t send-keys -t "$pane" Escape
expect_gone "Esc closes it" "Kysymys..."
sleep 0.1
t send-keys -t "$pane" Escape
sleep 0.1
t send-keys -t "$pane" M-F4
# fg answers with the status of the job it resumed.
expect_gone "Alt+F4 after fg ends the program" "Komento:"
t send-keys -t "$pane" -l 'echo "EXIT=$?"'
t send-keys -t "$pane" Enter
expect_exit "the resumed program" 0

finish
