# The helpers of the tmux suites, sourced by each: a private tmux server and
# a temporary folder of the suite's own, the screen of one pane as text,
# bounded waits that give up at once when the program has ended, golden
# screens with their marks, mouse clicks on cells, and the count of failed checks.
#
# A suite calls tmux_suite NAME first and finish last. Each session runs a
# script that starts the program and, once it has ended, prints
# "EXIT=<status>" on a line of its own and stays; that line is how the waits
# know that the program is gone.
# shellcheck shell=bash

# tmux_suite NAME: skips the suite (status 77) without tmux; makes the
# folder $tmp under $TMPDIR and the server's socket, both removed at exit.
tmux_suite() {
  if ! command -v tmux >/dev/null 2>&1; then
    echo "SKIPPED: tmux is not installed (scripts/install-deps.sh installs it)"
    exit 77
  fi
  export LC_ALL=C.UTF-8
  # The suites read colours off the screen; a user's NO_COLOR would take
  # them away.
  unset NO_COLOR
  tmp=$(mktemp -d "${TMPDIR:-/tmp}/$1.XXXXXX") || exit 1
  socket="$1-$$"
  failures=0
  pane=""
  broken=no
  trap 'tmux -L "$socket" kill-server >/dev/null 2>&1; rm -rf "$tmp"' EXIT
}

t() { tmux -L "$socket" -f /dev/null "$@"; }
pass() { echo "ok: $*"; }
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
not() { ! "$@"; }
check() {  # check WHAT COMMAND...
  local what=$1
  shift
  if "$@"; then pass "$what"; else fail "$what"; fi
}

# start_session NAME COLUMNS ROWS SCRIPT: runs "sh SCRIPT" in a new session
# of that size, which the helpers below then look at.
start_session() {
  t new-session -d -x "$2" -y "$3" -s "$1" "sh $4"
  pane=$1
  broken=no
}

# The pane as text, one line per row, trailing blanks dropped, as the
# headless tests write their screens.
capture() { t capture-pane -p -t "$pane" | sed 's/ *$//'; }
ended() { capture | grep -q '^EXIT='; }

# Once a session has failed a check, its program is gone or stuck, and the
# rest of its checks would only wait out their time: they look once.
tries_left() { if [ "$broken" = yes ]; then echo 1; else echo "${1:-200}"; fi; }

# Polls until the screen shows text, a bounded wait; gives up at once when
# the program has ended, unless its end is what is awaited.
wait_for() {  # wait_for TEXT [TRIES]
  local text=$1 tries screen i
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
wait_gone() {  # wait_gone TEXT [TRIES]
  local text=$1 tries i
  tries=$(tries_left "${2:-200}")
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
  if [ "$broken" = no ]; then capture; fi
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

# The pane's marks as the golden screens hold them (underlines and the
# colours of filled shapes, tests/support/screen_marks.h), read off its
# capture with attributes by the tool that $screen_marks names.
capture_marks() { t capture-pane -p -e -t "$pane" | "${screen_marks:?the suite names no marks tool}"; }

# Waits until the pane equals a golden screen file (trailing blanks and
# blank last rows do not count), and its marks the file's marks where the
# file has them; shows the difference when it never does.
expect_screen() {  # expect_screen WHAT FILE [TRIES]
  local what=$1 file=$2 tries i expected marks=""
  tries=$(tries_left "${3:-200}")
  expected=$(sed '/^-- marks:/,$d; s/ *$//' "$file")
  if grep -q '^-- marks:' "$file"; then marks=$(sed -n '/^-- marks:/,$p' "$file" | sed 's/ *$//'); fi
  for ((i = 0; i < tries; i++)); do
    if [ "$(capture)" = "$expected" ] && { [ -z "$marks" ] || [ "$(capture_marks)" = "$marks" ]; }; then
      pass "$what"
      return 0
    fi
    if ended; then break; fi
    sleep 0.05
  done
  fail "$what: the screen differs from $(basename "$file")"
  if [ "$broken" = no ]; then
    diff <(printf '%s\n' "$expected") <(capture) | head -40
    [ -n "$marks" ] && diff <(printf '%s\n' "$marks") <(capture_marks) | head -40
  fi
  broken=yes
  return 1
}

# Waits for the program's end and checks its status.
expect_exit() {  # expect_exit WHAT STATUS [TRIES]
  if ! wait_for "EXIT=" "${3:-200}"; then session_fail "$1: the program does not end"; return 1; fi
  if capture | grep -qx "EXIT=$2"; then pass "$1: exit status $2"; else fail "$1: $(capture | grep '^EXIT=')"; fi
}

# The row and column (1-based) of the first cell of text on the screen; on a
# row that also shows after, when given.
find_text() {  # find_text TEXT [AFTER]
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

# A press and a release of a mouse button (0 left, 2 right) at a cell, in the
# encoding the program asked the terminal for.
mouse_at() {  # mouse_at BUTTON ROW COLUMN
  local button=$1 row=$2 column=$3
  if [ "$(t display-message -p -t "$pane" '#{mouse_sgr_flag}')" = 1 ]; then
    t send-keys -t "$pane" -l $'\e'"[<${button};${column};${row}M"
    t send-keys -t "$pane" -l $'\e'"[<${button};${column};${row}m"
  else
    local b x y
    b=$(printf "\\$(printf %03o $((32 + button)))")
    x=$(printf "\\$(printf %03o $((32 + column)))")
    y=$(printf "\\$(printf %03o $((32 + row)))")
    t send-keys -t "$pane" -l $'\e'"[M${b}${x}${y}"
    t send-keys -t "$pane" -l $'\e'"[M#${x}${y}"
  fi
}
click_at() { mouse_at 0 "$1" "$2"; }  # click_at ROW COLUMN
click_text() {  # click_text TEXT [AFTER]
  local at
  if ! at=$(find_text "$@"); then session_fail "no '$1' to click"; return 1; fi
  # shellcheck disable=SC2086
  click_at $at
}

finish() {
  if [ "$failures" -gt 0 ]; then
    echo "$failures check(s) failed"
    exit 1
  fi
  echo "all checks passed"
  exit 0
}
