#!/usr/bin/env bash
# Makes the README's pictures from a real run: a release build of saldora on
# the example ledger in a private tmux server of 80 x 24, its screens
# captured with their colours and drawn by tools/screen_png in the console
# font GNU Unifont as PNG files in docs/screenshots/. Run it again after a
# change of a view or of the look; nothing in CI runs it.
#
# usage: scripts/screenshots.sh
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

scripts/install-deps.sh --screenshots
build=build/screenshots
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DSALDORA_BUILD_TESTS=OFF \
  -DSALDORA_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build "$build" --parallel "${SALDORA_JOBS:-$(nproc)}" --target saldora example_ledger_file screen_png >/dev/null
font_file=/usr/share/consolefonts/Unifont-APL8x16.psf.gz

tmp=$(mktemp -d "${TMPDIR:-/tmp}/saldora-screenshots.XXXXXX")
socket=saldora-screenshots-$$
t() { tmux -L "$socket" -f /dev/null "$@"; }
trap 't kill-server >/dev/null 2>&1; rm -rf "$tmp"' EXIT
mkdir -p "$tmp/config" "$tmp/home" "$tmp/work" docs/screenshots
mkdir -m 700 "$tmp/runtime"
cp "$build"/examples/1992.SDO "$tmp/work/"
gzip -dc "$font_file" >"$tmp/font.psf"

# The run: the test suites' fixed clock and folders of its own, 256 colours.
cat >"$tmp/run.sh" <<RUN
cd $(printf %q "$tmp/work")
exec env -u TZ -u NO_COLOR LC_ALL=C.UTF-8 TERM=tmux-256color HOME=$(printf %q "$tmp/home") \
  XDG_CONFIG_HOME=$(printf %q "$tmp/config") XDG_RUNTIME_DIR=$(printf %q "$tmp/runtime") \
  SALDORA_FIXED_CLOCK="1992-03-14 12:00:00" $(printf %q "$root/$build/bin/saldora") 1992.SDO
RUN
t new-session -d -x 80 -y 24 -s shots "sh $tmp/run.sh"

wait_for() {  # wait_for TEXT: until the screen shows it, at most ten seconds
  local i
  for ((i = 0; i < 200; i++)); do
    if t capture-pane -p -t shots | grep -qF -- "$1"; then return 0; fi
    sleep 0.05
  done
  echo "error: the screen never showed '$1':" >&2
  t capture-pane -p -t shots >&2
  exit 1
}
# shot NAME: the screen as it is now, once it has stopped changing.
shot() {
  local before="" now
  while now=$(t capture-pane -e -p -N -t shots) && [ "$now" != "$before" ]; do
    before=$now
    sleep 0.3
  done
  printf '%s\n' "$now" >"$tmp/$1.txt"
  "$build"/bin/screen_png "$tmp/font.psf" "$tmp/$1.txt" "docs/screenshots/$1.png"
  echo "docs/screenshots/$1.png"
}

# The main window: the transaction list of the example ledger.
wait_for "  1  01.01.92  "
shot main-window

# A report with bars: totals by account, two views on, with Grafiikka
# checked by Space.
t send-keys -t shots F6 F6
wait_for "[ ] Grafiikka"
t send-keys -t shots Space
wait_for "[X] Grafiikka"
shot report
t send-keys -t shots M-F4
