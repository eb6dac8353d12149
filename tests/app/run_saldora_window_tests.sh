#!/usr/bin/env bash
# The desktop window on the real binary. With SDL's offscreen video driver:
# --gui opens and closes, the choice of the front end without options, the
# refusals without a display or a terminal, the scale. Under a virtual X
# server: the window on the example ledger at the main window's initial
# size, its caption, a click that opens a menu, the entry dialog by F4 and
# by a double click, the wheel, a report with its bars in pure green and
# red, the main window following the window's new size, and the question
# about an unsaved change when the session ends, each read off screenshots;
# and one script of keys that builds and saves a ledger gives the same file
# in the window as in a terminal (tmux).
#
# Screenshots come from the program itself (SALDORA_SCREENSHOT and SIGUSR1),
# so no screen-grabbing tool is needed; tests/support/picture_facts_tool.cpp
# reads them. With KEEP_SCREENSHOTS=FOLDER they are kept there as BMP.
#
# usage: run_saldora_window_tests.sh SALDORA_BINARY EXAMPLE_LEDGER_SDO PICTURE_FACTS
# Exits 77 (skipped), saying why, only when Xvfb or xdotool is missing or
# the X server cannot start; the offscreen checks have run by then.
set -u
export LC_ALL=C.UTF-8

saldora=$(realpath -- "$1")
example=$(realpath -- "$2")
picture_facts=$(realpath -- "$3")

tmp=$(mktemp -d "${TMPDIR:-/tmp}/saldora-window.XXXXXX") || exit 1
pids=()
socket="saldora-window-$$"
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
  wait 2>/dev/null
  tmux -L "$socket" kill-server >/dev/null 2>&1
  rm -rf "$tmp"
}
trap cleanup EXIT
# pass, fail, check, finish and t (tmux on the suite's own server).
# shellcheck source=../support/tmux_helpers.sh
source "$(dirname "$0")/../support/tmux_helpers.sh"
failures=0

mkdir -p "$tmp/home" "$tmp/config" "$tmp/work"
mkdir -m 700 "$tmp/runtime"
cp "$example" "$tmp/work/1992.SDO"

# Everything the program keeps between runs is the test's own. SDL and the
# X and font libraries keep some of their memory until the process ends,
# which the leak checker of a sanitizer build cannot tell from ours.
run_env=(HOME="$tmp/home" XDG_CONFIG_HOME="$tmp/config" XDG_STATE_HOME="$tmp/home/state"
         XDG_RUNTIME_DIR="$tmp/runtime" SALDORA_FIXED_CLOCK="1992-03-14 12:00:00"
         ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" SDL_AUDIODRIVER=dummy)

program=""  # the pid of the program started last
shot="$tmp/shot.bmp"
# environment: "-u NAME" and NAME=VALUE words in any order, as env takes
# them only with every -u first.
environment() {
  local unset=(-u TZ) set=()
  while [ $# -gt 0 ]; do
    if [ "$1" = -u ]; then unset+=(-u "$2"); shift 2; else set+=("$1"); shift; fi
  done
  env_words=(env "${unset[@]}" "${run_env[@]}" "${set[@]}")
}
start() {  # start ENVIRONMENT... -- ARGS...: the program in the background
  local settings=()
  while [ "$1" != "--" ]; do settings+=("$1"); shift; done
  shift
  rm -f "$shot"
  environment "${settings[@]}" SALDORA_SCREENSHOT="$shot"
  (cd "$tmp/work" && exec "${env_words[@]}" "$saldora" "$@" </dev/null >"$tmp/out" 2>"$tmp/err") &
  program=$!
  pids+=("$program")
}
# Waits for the first picture, which the window writes when it first shows;
# until then a SIGUSR1 would end the program, not yet listening for it.
ready() {
  local i
  for ((i = 0; i < 200; i++)); do
    [ -s "$shot" ] && return 0
    kill -0 "$program" 2>/dev/null || return 1
    sleep 0.05
  done
  return 1
}
# screenshot NAME: asks the program for its picture; prints its facts
# (width height green red digest), empty when none came.
screenshot() {
  local i
  rm -f "$shot"
  kill -USR1 "$program" 2>/dev/null || return 1
  for ((i = 0; i < 100; i++)); do
    if [ -s "$shot" ]; then
      [ -n "${KEEP_SCREENSHOTS:-}" ] && mkdir -p "$KEEP_SCREENSHOTS" && cp "$shot" "$KEEP_SCREENSHOTS/$1.bmp"
      cp "$shot" "$tmp/$1.bmp"
      "$picture_facts" "$shot"
      return 0
    fi
    sleep 0.05
  done
  return 1
}
# Waits until the program has drawn its window: two screenshots alike.
settled() {
  local before="" now i
  for ((i = 0; i < 40; i++)); do
    now=$(screenshot settle) || { sleep 0.1; continue; }
    [ "$now" = "$before" ] && return 0
    before=$now
    sleep 0.1
  done
  return 1
}
# ends WHAT [SIGNAL]: the program ends by itself (or at the signal) with 0.
ends() {
  local i status
  [ -n "${2:-}" ] && kill "-$2" "$program"
  for ((i = 0; i < 100; i++)); do
    if ! kill -0 "$program" 2>/dev/null; then
      wait "$program"
      status=$?
      if [ "$status" = 0 ]; then pass "$1: exit status 0"; else fail "$1: exit status $status: $(cat "$tmp/err")"; fi
      return
    fi
    sleep 0.05
  done
  kill -KILL "$program" 2>/dev/null
  fail "$1: the program does not end"
}

# --- SDL's offscreen driver ---------------------------------------------------
# The main window's initial size in the pixel look: 2 x its border of 1 +
# 102 x the system font's average width of 8 + a scroll bar of 16 across,
# 2 x 1 + 36 x a line of 15 + the menu bar and the caption of 18 each down.
initial="834 x 578"
offscreen=(SDL_VIDEODRIVER=offscreen -u DISPLAY -u WAYLAND_DISPLAY)
start "${offscreen[@]}" -- --gui 1992.SDO
if facts=$(ready && settled && screenshot offscreen); then
  read -r width height _ <<<"$facts"
  check "--gui opens the main window at its initial size, $initial ($width x $height)" \
    [ "$width x $height" = "$initial" ]
else
  fail "--gui shows no window offscreen: $(cat "$tmp/err")"
fi
ends "SIGTERM ends the session of an unchanged ledger" TERM

# Without options, a program started without a terminal opens its window
# where there is a desktop.
start "${offscreen[@]}" -- 1992.SDO
check "without a terminal the window opens by itself" ready
ends "and closes" TERM

start "${offscreen[@]}" -- --gui --scale 2 1992.SDO
if facts=$(ready && settled && screenshot scale2); then
  read -r width height _ <<<"$facts"
  check "at twice the scale the window is twice as large, up to the desktop's 1024 x 768 ($width x $height)" \
    [ "$width x $height" = "1024 x 768" ]
else
  fail "--scale 2 shows no window"
fi
ends "--scale 2 closes" TERM

refusal() {  # refusal WHAT TEXT ENV... -- ARGS...: exit status 2 saying TEXT
  local what=$1 text=$2
  shift 2
  start "$@"
  local i status=none
  for ((i = 0; i < 200; i++)); do
    if ! kill -0 "$program" 2>/dev/null; then
      wait "$program"
      status=$?
      break
    fi
    sleep 0.05
  done
  [ "$status" = none ] && kill -KILL "$program" 2>/dev/null
  check "$what: exit status 2 ($status)" [ "$status" = 2 ]
  check "$what: says \"$text\"" grep -qF "$text" "$tmp/err"
}
refusal "--gui without a display" "cannot open a window" -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER -- --gui
refusal "--terminal without a terminal" "must be a terminal" "${offscreen[@]}" -- --terminal
refusal "neither a terminal nor a display" "must be a terminal" -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER --
refusal "a scale of 3" "'3'" "${offscreen[@]}" -- --gui --scale 3
check "the ledger is as it was" cmp -s "$example" "$tmp/work/1992.SDO"

# --- A virtual X server -------------------------------------------------------
for tool in Xvfb xdotool; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "SKIPPED: $tool is not installed (scripts/install-deps.sh installs it)"
    [ "$failures" -gt 0 ] && finish
    exit 77
  fi
done
# shellcheck source=../support/xvfb_helpers.sh
source "$(dirname "$0")/../support/xvfb_helpers.sh"
if ! start_xvfb "$tmp" 1280x1024x24; then
  [ "$failures" -gt 0 ] && finish
  exit 77
fi
x11=(DISPLAY="$xvfb_display" -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER)
xdo() { DISPLAY="${x11[0]#DISPLAY=}" xdotool "$@"; }

# window_of: the program's window, once it is mapped.
window_of() {
  local i id
  for ((i = 0; i < 100; i++)); do
    id=$(xdo search --onlyvisible --pid "$program" 2>/dev/null | head -n1)
    if [ -n "$id" ]; then
      echo "$id"
      return 0
    fi
    sleep 0.05
  done
  return 1
}
# Keys go where the X server's focus is: without a window manager, the
# window is given it, and the pointer rests inside it.
focus() {
  xdo windowfocus --sync "$window" 2>/dev/null
  xdo mousemove --window "$window" 400 300
}
# keys KEY...: X key names (Return, Escape, alt+F4, ...), a pause after each
# so that a key pressed while a dialog opens waits for it, as a person does.
keys() {
  local key
  for key in "$@"; do
    xdo key "$key"
    sleep 0.15
  done
}

start "${x11[@]}" -- --gui 1992.SDO
if ! window=$(window_of); then
  fail "no window on the X server: $(cat "$tmp/err")"
  finish
fi
ready
focus
check "the caption names the ledger" [ "$(xdo getwindowname "$window")" = "Windows-ohjelma: Saldora - 1992.SDO" ]
settled
read -r width height _ _ main <<<"$(screenshot main-window)"
check "the main window at its initial size, $initial ($width x $height)" [ "$width x $height" = "$initial" ]
# "Tiedosto", the menu bar's first item, below the caption.
xdo mousemove --window "$window" 30 28 click 1
sleep 0.3
screenshot menu >/dev/null
# Its popup hangs below it at the left, over the list.
read -r count left top right bottom <<<"$("$picture_facts" "$tmp/main-window.bmp" "$tmp/menu.bmp")"
opened_below() { [ "${count:-0}" -gt 2000 ] && [ "$left" -lt 30 ] && [ "$top" -lt 40 ] && [ "$right" -lt 300 ] &&
  [ "$bottom" -lt 400 ]; }
check "a click on Tiedosto opens its menu below it ($count pixels within $left,$top-$right,$bottom)" opened_below
keys Escape Escape
settled
read -r _ _ _ _ closed <<<"$(screenshot menu-closed)"
check "Esc closes it again" [ "$closed" = "$main" ]
keys F4
settled
screenshot entry-dialog >/dev/null
# The dialog stands in the middle of the window, whose caption and list
# lose their active colours; the list's lower rows stay as they were.
read -r count left top right bottom <<<"$("$picture_facts" "$tmp/main-window.bmp" "$tmp/entry-dialog.bmp")"
in_the_middle() { [ "${count:-0}" -gt 20000 ] && [ "$bottom" -lt 450 ]; }
check "F4 opens the entry dialog ($count pixels within $left,$top-$right,$bottom)" in_the_middle
keys Escape
settled
# The wheel over the list scrolls it, and back; the layer tells a double
# click on a line by its own timing from SDL's times, and it opens the entry.
xdo mousemove --window "$window" 400 300
for _ in 1 2; do xdo click 5; sleep 0.1; done
settled
read -r _ _ _ _ scrolled <<<"$(screenshot scrolled)"
not_main() { [ -n "$1" ] && [ "$1" != "$main" ]; }
check "the wheel scrolls the list" not_main "$scrolled"
for _ in 1 2; do xdo click 4; sleep 0.1; done
settled
read -r _ _ _ _ back <<<"$(screenshot scrolled-back)"
check "and back" [ "$back" = "$main" ]
xdo mousemove --window "$window" 200 100 click --repeat 2 --delay 80 1
settled
screenshot double-click >/dev/null
read -r count left top right bottom <<<"$("$picture_facts" "$tmp/main-window.bmp" "$tmp/double-click.bmp")"
check "a double click on a line opens the entry ($count pixels within $left,$top-$right,$bottom)" in_the_middle
keys Escape F6 F6 space
settled
read -r _ _ green red _ <<<"$(screenshot report-with-bars)"
both_colours() { [ "${green:-0}" -gt 0 ] && [ "${red:-0}" -gt 0 ]; }
check "the totals by account with their bars in pure green ($green) and red ($red)" both_colours
# Made larger on the desktop, the window keeps the main window at its
# edges: the caption reaches the new right edge.
caption_colour=$("$picture_facts" "$tmp/main-window.bmp" 780 8)
xdo windowsize "$window" 1000 700
sleep 0.3
settled
read -r width height _ <<<"$(screenshot larger)"
check "the window takes the size it was given ($width x $height)" [ "$width x $height" = "1000 x 700" ]
check "and the main window follows its edges" \
  [ "$("$picture_facts" "$tmp/larger.bmp" 900 8)" = "$caption_colour" ]
# With a change unsaved, the end of the session (the close button, the
# desktop's logout, SIGTERM: SDL says each as a quit) asks first; Cancel
# keeps the program, and "Ei" at Alt+F4 ends it without saving.
keys F4 alt+o Escape
settled
screenshot changed >/dev/null
kill -TERM "$program"
sleep 0.5
settled
read -r count _ <<<"$("$picture_facts" "$tmp/changed.bmp" "$(screenshot asked >/dev/null; echo "$tmp/asked.bmp")")"
check "the end of the session asks about the unsaved change ($count pixels)" [ "${count:-0}" -gt 2000 ]
keys Escape
sleep 0.5
check "Cancel keeps the program running" kill -0 "$program"
keys alt+F4
sleep 0.3
keys e
ends "Alt+F4 and Ei close the window"
check "the change is not saved" cmp -s "$example" "$tmp/work/1992.SDO"

# --- The same keys, the same ledger -----------------------------------------
# A new ledger: its year, an account with Finnish letters, a transaction,
# saved as suomi.SDO and closed. Each step in tmux's names.
steps=(F8 Enter F5 "type:Sähkö ja öljy" Enter Escape F4 "type:Äidin lähikauppa: åÅéü" Tab
       "type:-42.50" M-p "type:3.14" Enter Escape M-F2 "type:suomi" Enter M-F4)
# x_type TEXT: types through xdotool. A character the keyboard map lacks
# xdotool puts on a spare key of its own, alone, where X reads it as a
# letter's pair and so types its small letter; the capitals beyond ASCII go
# as Shift with their key instead.
x_type() {
  local text=$1 run="" c i
  for ((i = 0; i < ${#text}; i++)); do
    c=${text:i:1}
    case $c in
      Ä | Å | Ö | Ü | É)
        [ -n "$run" ] && xdo type --delay 30 -- "$run"
        run=""
        case $c in
          Ä) xdo key shift+Adiaeresis ;;
          Å) xdo key shift+Aring ;;
          Ö) xdo key shift+Odiaeresis ;;
          Ü) xdo key shift+Udiaeresis ;;
          É) xdo key shift+Eacute ;;
        esac
        ;;
      *) run+=$c ;;
    esac
  done
  [ -n "$run" ] && xdo type --delay 30 -- "$run"
}
x_key() {  # the X name of a tmux key name
  case $1 in
    Enter) echo Return ;;
    M-*) echo "alt+${1#M-}" ;;
    *) echo "$1" ;;
  esac
}

mkdir -p "$tmp/window" "$tmp/terminal"
rm -f "$shot"
environment "${x11[@]}" XDG_CONFIG_HOME="$tmp/config-window" SALDORA_SCREENSHOT="$shot"
(cd "$tmp/window" && exec "${env_words[@]}" "$saldora" --gui </dev/null >"$tmp/out" 2>"$tmp/err") &
program=$!
pids+=("$program")
if window=$(window_of); then
  ready
  focus
  settled
  for step in "${steps[@]}"; do
    if [[ "$step" == type:* ]]; then
      x_type "${step#type:}"
      sleep 0.15
    else
      keys "$(x_key "$step")"
    fi
  done
  ends "the window's key script closes the program"
else
  fail "no window for the key script: $(cat "$tmp/err")"
fi

if command -v tmux >/dev/null 2>&1; then
  {
    echo "cd $(printf %q "$tmp/terminal")"
    printf 'exec env -u TZ -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER TERM=tmux-256color LC_ALL=C.UTF-8 '
    printf 'HOME=%q XDG_CONFIG_HOME=%q XDG_RUNTIME_DIR=%q SALDORA_FIXED_CLOCK=%q ASAN_OPTIONS=detect_leaks=0 %q\n' \
      "$tmp/home" "$tmp/config-terminal" "$tmp/runtime" "1992-03-14 12:00:00" "$saldora"
  } >"$tmp/terminal.sh"
  t new-session -d -x 110 -y 42 -s keys "sh $tmp/terminal.sh"
  sleep 1
  for step in "${steps[@]}"; do
    if [[ "$step" == type:* ]]; then
      t send-keys -t keys -l -- "${step#type:}"
    else
      t send-keys -t keys "$step"
    fi
    sleep 0.3
  done
  for ((i = 0; i < 100; i++)); do
    t has-session -t keys 2>/dev/null || break
    sleep 0.05
  done
  check "the terminal's key script saves the ledger" [ -s "$tmp/terminal/suomi.SDO" ]
  check "the window's key script saves the ledger" [ -s "$tmp/window/suomi.SDO" ]
  check "both saved the same bytes" cmp "$tmp/terminal/suomi.SDO" "$tmp/window/suomi.SDO"
  check "with the description in Windows-1252" \
    env LC_ALL=C grep -qaF "$(printf '\304idin l\344hikauppa: \345\305\351\374')" "$tmp/window/suomi.SDO"
else
  echo "note: tmux is missing, so the window's ledger is not compared with the terminal's"
  check "the window's key script saves the ledger" [ -s "$tmp/window/suomi.SDO" ]
fi
finish
