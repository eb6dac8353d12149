#!/bin/sh
# run_unprivileged.sh PROGRAM [ARGUMENT]...
# Runs a test program as an unprivileged user. Permissions do not bind the
# superuser, so tests of refusals by permission run this way where the tests
# run as root (as CI does); any other user runs the program as it is.
#
# As root, the program runs as nobody, in a fresh folder of its own that is
# also its TMPDIR and HOME and is removed afterwards. A program (or a library
# of it) that nobody cannot reach where it was built is copied there first.
set -eu

if [ "$#" -lt 1 ]; then
  echo "usage: $0 PROGRAM [ARGUMENT]..." >&2
  exit 2
fi
if [ "$(id -u)" -ne 0 ]; then
  exec "$@"
fi

user=nobody
group=$(id -gn "$user" 2>/dev/null) || {
  echo "$0: there is no user $user to run the tests as" >&2
  exit 1
}
as_user() {
  setpriv --reuid="$user" --regid="$group" --clear-groups -- "$@"
}

# A folder of the user's own, in the temporary folder when the user can
# reach it there, else in /tmp.
work=
for parent in "${TMPDIR:-/tmp}" /tmp; do
  candidate=$(mktemp -d "$parent/saldora-unprivileged-XXXXXX") || continue
  chown "$user:$group" "$candidate"
  if as_user test -w "$candidate" && as_user test -x "$candidate"; then
    work=$candidate
    break
  fi
  rm -rf "$candidate"
done
if [ -z "$work" ]; then
  echo "$0: no temporary folder that $user can write" >&2
  exit 1
fi
trap 'rm -rf "$work"' EXIT
trap 'exit 130' INT TERM

program=$1
shift
library_path=
if ! as_user test -x "$program"; then
  mkdir "$work/bin" "$work/lib"
  cp "$program" "$work/bin/"
  # The program's own libraries come along, found beside the copy as beside
  # the original; the system's are reachable where they are.
  ldd "$program" | awk '$2 == "=>" && $3 ~ /^\// && $3 !~ /^\/(usr\/)?lib(32|64)?\// { print $3 }' |
    while read -r library; do cp "$library" "$work/lib/"; done
  chmod -R a+rX "$work/bin" "$work/lib"
  program=$work/bin/$(basename "$program")
  library_path=$work/lib
fi

status=0
(
  cd "$work"
  as_user env TMPDIR="$work" HOME="$work" ${library_path:+LD_LIBRARY_PATH="$library_path"} \
    "$program" "$@"
) || status=$?
exit "$status"
