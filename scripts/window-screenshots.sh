#!/usr/bin/env bash
# Makes the README's pictures of the desktop window from a real run: a
# release build of `saldora --gui` on the example ledger under a virtual X
# server (Xvfb), driven by xdotool as a person would, its window written by
# the program itself (SALDORA_SCREENSHOT and SIGUSR1) and turned into small
# PNG files in docs/window/ by tools/window_png. Run it again after a change
# of a view, a dialog or the pixel look; nothing in CI runs it.
#
# usage: scripts/window-screenshots.sh
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

scripts/install-deps.sh
for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null || { echo "error: $tool is missing (scripts/install-deps.sh installs it)" >&2; exit 1; }
done
build=build/window-screenshots
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DSALDORA_BUILD_TESTS=OFF \
  -DSALDORA_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build "$build" --parallel "${SALDORA_JOBS:-$(nproc)}" --target saldora example_ledger_file window_png >/dev/null

tmp=$(mktemp -d "${TMPDIR:-/tmp}/saldora-window-shots.XXXXXX")
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$tmp"
}
trap cleanup EXIT
# shellcheck source=tests/support/xvfb_helpers.sh
source tests/support/xvfb_helpers.sh
start_xvfb "$tmp" 1280x1024x24 || exit 1
# The ledger's folder ends in names of its own, so that the info box and the
# file dialogs, which shorten a path from its left, show the same text from
# run to run.
work="$tmp/home/Asiakirjat/Kotitalous"
mkdir -p "$tmp/config" "$work" docs/window
mkdir -m 700 "$tmp/runtime"
cp "$build"/examples/1992.SDO "$work/"

# The run: the test suites' fixed clock and folders of its own, no sound, and
# a print system that is not there, so that the print dialog offers the PDF
# file alone whatever printers this machine has.
shot_file="$tmp/shot.bmp"
(cd "$work" && exec env -u TZ -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER LC_ALL=C.UTF-8 \
  DISPLAY="$xvfb_display" HOME="$tmp/home" XDG_CONFIG_HOME="$tmp/config" XDG_STATE_HOME="$tmp/home/state" \
  XDG_RUNTIME_DIR="$tmp/runtime" SALDORA_FIXED_CLOCK="1992-03-14 12:00:00" SDL_AUDIODRIVER=dummy \
  CUPS_SERVER="$tmp/no-print-system.sock" SALDORA_SCREENSHOT="$shot_file" \
  "$root/$build/bin/saldora" --gui 1992.SDO </dev/null >"$tmp/out" 2>"$tmp/err") &
program=$!
pids+=("$program")
xdo() { DISPLAY="$xvfb_display" xdotool "$@"; }

for ((i = 0; i < 200; i++)); do
  [ -s "$shot_file" ] && break
  kill -0 "$program" 2>/dev/null || { echo "error: saldora ended: $(cat "$tmp/err")" >&2; exit 1; }
  sleep 0.05
done
window=$(xdo search --sync --onlyvisible --pid "$program" | head -n1)
xdo windowfocus --sync "$window"
xdo mousemove --window "$window" 400 300

# grab FILE: the window as the program shows it now.
grab() {
  local i
  rm -f "$shot_file"
  kill -USR1 "$program"
  for ((i = 0; i < 100; i++)); do
    if [ -s "$shot_file" ]; then mv "$shot_file" "$1"; return 0; fi
    sleep 0.05
  done
  echo "error: no screenshot came" >&2
  exit 1
}
# shot NAME: once two pictures in a row are alike, docs/window/NAME.png.
shot() {
  local i
  grab "$tmp/before.bmp"
  for ((i = 0; i < 40; i++)); do
    sleep 0.15
    grab "$tmp/now.bmp"
    cmp -s "$tmp/before.bmp" "$tmp/now.bmp" && break
    mv "$tmp/now.bmp" "$tmp/before.bmp"
  done
  "$build"/bin/window_png "$tmp/before.bmp" "docs/window/$1.png"
  echo "docs/window/$1.png"
}
# keys KEY...: X key names, a pause after each so that a key pressed while a
# dialog opens waits for it, as a person does.
keys() {
  local key
  for key in "$@"; do
    xdo key "$key"
    sleep 0.2
  done
}

# The main window: the transaction list; a click on the menu bar's first
# item; a line of the list selected and its entry opened by a double click.
shot main-window
xdo mousemove --window "$window" 30 28 click 1
sleep 0.3
shot menu
keys Escape Escape
keys Down Down Down
shot list
xdo mousemove --window "$window" 200 100 click --repeat 2 --delay 80 1
sleep 0.3
shot entry-dialog
keys Escape
# The dialogs of the menus Tilitapahtumat, Ylläpito and Help.
keys shift+F4
shot restore-dialog
keys Escape
keys alt+t e
xdo type --delay 60 Talvi
shot search-dialog
keys Escape
keys F5
shot account-names-dialog
keys Escape
keys F8
shot settings-dialog
keys Escape
keys F9
shot info-box
keys Return
keys alt+h t
shot about-box
keys Return
keys F1
shot help-window
keys Escape
# The file dialogs.
keys ctrl+F2
shot open-dialog
keys Escape
# The reports: by month, by account with their bars, and the print
# dialog after the message that no print system answers.
keys F6
shot report
keys F6 space
shot report-with-bars
keys F6
shot accounts-by-month-with-bars
keys shift+F7
shot text-file-dialog
keys Escape
keys ctrl+alt+shift+F2
sleep 0.3
keys Return
shot print-dialog
keys Escape
# A change left unsaved: the question when the program ends.
keys F8 alt+a
xdo type --delay 60 1234.5
keys Return alt+F4
shot unsaved-changes
keys e
for ((i = 0; i < 100; i++)); do
  kill -0 "$program" 2>/dev/null || break
  sleep 0.05
done
