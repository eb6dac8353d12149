#!/usr/bin/env bash
# The unpacked package's program on the command line alone: the accounts
# report of the packaged example ledger, with no terminal at all.
#
# usage: check_installed_print.sh UNPACKED_ROOT
set -u
root=$(realpath -- "$1")
here=$(dirname "$0")
# shellcheck source=check_helpers.sh
source "$here/check_helpers.sh"
check_suite saldora-installed-print
export LC_ALL=C.UTF-8

program=$root/usr/bin/saldora
examples=$root/usr/share/doc/saldora/examples
if [ ! -x "$program" ]; then
  fail "no unpacked program in $root (the debian_package test leaves it there)"
  finish
fi
printed=$tmp/accounts.txt
cp "$examples/1992.SDO" "$tmp/before.SDO"
env -u TERM "$program" --print accounts "$examples/1992.SDO" </dev/null >"$printed" 2>"$tmp/errors.txt"
check_equal "saldora --print accounts on the packaged example: exit status" 0 "$?"
check "it writes nothing on standard error" [ ! -s "$tmp/errors.txt" ]
check "its title names the ledger's year" grep -q 1992 <(head -n 1 "$printed")
# Every account of the example, from the text the ledger is made from.
sed -n 's/^account [a-z]* "\(.*\)"$/\1/p' "$examples/1992.txt" >"$tmp/names.txt"
check "the packaged 1992.txt names accounts" [ -s "$tmp/names.txt" ]
while IFS= read -r account; do
  check "it has a line for the account $account" grep -qF -- "$account" "$printed"
done <"$tmp/names.txt"
check "it leaves the packaged example as it was" cmp -s "$tmp/before.SDO" "$examples/1992.SDO"
finish
