#!/usr/bin/env bash
# Alt+letter in a real xterm with its default settings, under a virtual X
# server: a default xterm sends Alt+K as "K" with its eighth bit set, which
# no mnemonic answers, unless the program asks it for Esc before the key.
# Alt+K must open "&Katselu", and xterm's own setting of that mode must be
# as before when the program has ended, whether it was off or on.
#
# What the program drew is read from the bytes it wrote (script(1) inside
# the xterm keeps them); keys come through XTEST (xdotool); the mode is
# read from xterm itself with a DECRQM query.
#
# usage: run_saldora_xterm_test.sh SALDORA_BINARY EXAMPLE_LEDGER_SDO
# Exits 77 (skipped), saying why, only when Xvfb, xterm or xdotool is
# missing or the X server cannot start.
set -u

saldora=$(realpath -- "$1")
example=$(realpath -- "$2")

for tool in Xvfb xterm xdotool script; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "SKIPPED: $tool is not installed (scripts/install-deps.sh installs it)"
    exit 77
  fi
done

tmp=$(mktemp -d "${TMPDIR:-/tmp}/saldora-xterm.XXXXXX") || exit 1
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
  wait 2>/dev/null
  rm -rf "$tmp"
}
trap cleanup EXIT
failures=0
pass() { echo "ok: $*"; }
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# shellcheck source=../support/xvfb_helpers.sh
source "$(dirname "$0")/../support/xvfb_helpers.sh"
start_xvfb "$tmp" 1024x768x24 || exit 77
export DISPLAY=$xvfb_display

mkdir -p "$tmp/home" "$tmp/config" "$tmp/work"
mkdir -m 700 "$tmp/runtime"
cp "$example" "$tmp/work/1992.SDO"

# Inside the xterm: xterm's Alt mode before, the program under script(1),
# its status, the mode after. The mode is asked with DECRQM ("CSI ? 1036 $ p"),
# which xterm answers "CSI ? 1036 ; n $ y": 1 set, 2 reset. PRESET=1 sets
# the mode first, as a user's own configuration would.
cat >"$tmp/inside.sh" <<'SCRIPT'
mode() {
  local reply=""
  stty raw -echo
  printf '\033[?1036$p' >/dev/tty
  IFS= read -r -t 2 -d y reply
  stty sane
  printf '%s\n' "${reply##*;}" | tr -d '$'
}
cd "$WORK" || exit 1
[ "$PRESET" = 1 ] && printf '\033[?1036h'
mode >"$OUT.before"
env -u TZ HOME="$HOME_" XDG_CONFIG_HOME="$CONFIG" XDG_RUNTIME_DIR="$RUNTIME" \
  SALDORA_FIXED_CLOCK="1992-03-14 12:00:00" script -q -f -e -c "\"$SALDORA\" 1992.SDO" "$OUT.log"
echo $? >"$OUT.exit"
mode >"$OUT.after"
SCRIPT

# The text the program drew, its escape sequences taken out.
drawn() {
  sed -E 's/\x1b\[[0-9;?<>=!]*[ -\/]*[@-~]//g; s/\x1b[()][0-9A-Za-z]//g; s/\x1b[=>78cDEHMZ]//g' "$1" 2>/dev/null
}
wait_drawn() {  # wait_drawn LOG TEXT
  for ((i = 0; i < 400; i++)); do
    if drawn "$1" | grep -qF -- "$2"; then return 0; fi
    sleep 0.05
  done
  return 1
}
wait_file() {
  for ((i = 0; i < 400; i++)); do
    [ -s "$1" ] && return 0
    sleep 0.05
  done
  return 1
}

# One run of the program in a fresh xterm with its default resources.
run_in_xterm() {  # run_in_xterm NAME PRESET
  local name=$1 out="$tmp/$1" window
  env WORK="$tmp/work" OUT="$out" PRESET="$2" HOME_="$tmp/home" CONFIG="$tmp/config-$name" \
    RUNTIME="$tmp/runtime" SALDORA="$saldora" LC_ALL=C.UTF-8 \
    xterm -xrm 'XTerm*allowTitleOps: false' -geometry 110x40 -title "saldora-$name" \
    -e bash "$tmp/inside.sh" >"$tmp/$name.xterm.log" 2>&1 &
  pids+=($!)
  if ! wait_drawn "$out.log" "Tapahtuma"; then
    fail "$name: the program does not start in xterm"
    cat "$tmp/$name.xterm.log"
    return 1
  fi
  if ! window=$(xdotool search --sync --name "saldora-$name" | head -n1) || [ -z "$window" ]; then
    fail "$name: no xterm window"
    return 1
  fi
  # Without a window manager the keyboard follows the pointer.
  xdotool mousemove --window "$window" 40 40
  xdotool windowfocus --sync "$window" 2>/dev/null
  xdotool key --clearmodifiers alt+k
  if wait_drawn "$out.log" "Vuosiraportit:"; then pass "$name: Alt+K opens Katselu"; else
    fail "$name: Alt+K does not open Katselu"; fi
  # Esc closes the popup, a pause, Esc leaves the menu bar, Alt+F4 closes.
  xdotool key Escape
  sleep 0.3
  xdotool key Escape
  sleep 0.3
  xdotool key --clearmodifiers alt+F4
  if wait_file "$out.after"; then
    if [ "$(cat "$out.exit")" = 0 ]; then pass "$name: Alt+F4 ends the program with 0"; else
      fail "$name: the program ended with $(cat "$out.exit")"; fi
  else
    fail "$name: the program does not end"
  fi
}

run_in_xterm default 0
before=$(cat "$tmp/default.before" 2>/dev/null)
after=$(cat "$tmp/default.after" 2>/dev/null)
if [ "$before" = 2 ] && [ "$after" = 2 ]; then pass "default: the mode is off before and after"; else
  fail "default: xterm's Alt mode before '$before', after '$after' (2 is off)"; fi

run_in_xterm preset 1
before=$(cat "$tmp/preset.before" 2>/dev/null)
after=$(cat "$tmp/preset.after" 2>/dev/null)
if [ "$before" = 1 ] && [ "$after" = 1 ]; then pass "preset: a mode the user set stays set"; else
  fail "preset: xterm's Alt mode before '$before', after '$after' (1 is on)"; fi

if [ $failures -gt 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "all xterm checks passed"
