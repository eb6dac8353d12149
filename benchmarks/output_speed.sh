#!/usr/bin/env bash
# Times saldora --print accounts and --print months on a full ledger (1337
# transactions, 30 accounts) against cat of the same report's text, and,
# where they are installed, ledger bal and hledger bal on the ledger's
# journal; prints each as a ratio to cat in one run, with the peak memory
# of each beside cat's.
#
#   benchmarks/output_speed.sh [BUILD_FOLDER] [RUNS]
#
# BUILD_FOLDER is a built tree (default build/release); RUNS the runs that
# each time averages (default 200; ledger and hledger get a tenth of them).
# Targets: saldora at most 3 x cat, at least 10 x faster than ledger bal,
# and its peak memory within 5 MiB of cat's.
set -euo pipefail

build=${1:-build/release}
runs=${2:-200}
saldora=$build/bin/saldora
maker=$build/bin/full_ledger_file
for tool in "$saldora" "$maker"; do
  if [ ! -x "$tool" ]; then
    echo "error: $tool is missing; build $build first" >&2
    exit 1
  fi
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_CONFIG_HOME=$work/settings XDG_STATE_HOME=$work/state LANG=C.UTF-8
mkdir -p "$XDG_CONFIG_HOME"
"$maker" "$work/full.SDO"
"$saldora" --print accounts "$work/full.SDO" >"$work/accounts.txt"
"$saldora" --print months "$work/full.SDO" >"$work/months.txt"
"$saldora" --journal "$work/full.SDO" >"$work/full.journal"

now() { date +%s%N; }

# The mean time of one run of the command, in microseconds.
mean_us() {
  local n=$1
  shift
  local start end
  start=$(now)
  for ((i = 0; i < n; i++)); do "$@" >/dev/null; done
  end=$(now)
  echo $(((end - start) / n / 1000))
}

# The peak resident memory of one run, in KiB; "-" without GNU time.
peak_kib() {
  if [ -x /usr/bin/time ]; then
    /usr/bin/time -f %M "$@" 2>&1 >/dev/null | tail -n 1
  else
    echo -
  fi
}

row() {
  local name=$1 us=$2 kib=$3 base_us=$4 base_kib=$5
  local ratio memory
  ratio=$(awk -v a="$us" -v b="$base_us" 'BEGIN { printf "%.2f", (b > 0 ? a / b : 0) }')
  if [ "$kib" = - ] || [ "$base_kib" = - ]; then
    memory=-
  else
    memory=$(awk -v a="$kib" -v b="$base_kib" 'BEGIN { printf "%+.2f MiB", (a - b) / 1024 }')
  fi
  printf '%-34s %10s us %8s x cat %8s KiB  %s\n' "$name" "$us" "$ratio" "$kib" "$memory"
}

printf '%-34s %13s %14s %12s  %s\n' "" "per run" "ratio" "peak" "beside cat"
for view in accounts months; do
  cat_us=$(mean_us "$runs" cat "$work/$view.txt")
  cat_kib=$(peak_kib cat "$work/$view.txt")
  row "cat $view.txt" "$cat_us" "$cat_kib" "$cat_us" "$cat_kib"
  us=$(mean_us "$runs" "$saldora" --print "$view" "$work/full.SDO")
  row "saldora --print $view" "$us" "$(peak_kib "$saldora" --print "$view" "$work/full.SDO")" "$cat_us" "$cat_kib"
  saldora_us=$us
  slow=$((runs / 10 > 0 ? runs / 10 : 1))
  for tool in ledger hledger; do
    if command -v "$tool" >/dev/null 2>&1; then
      us=$(mean_us "$slow" "$tool" -f "$work/full.journal" bal)
      row "$tool bal" "$us" "$(peak_kib "$tool" -f "$work/full.journal" bal)" "$cat_us" "$cat_kib"
      awk -v a="$us" -v b="$saldora_us" -v t="$tool" \
        'BEGIN { printf "%-34s %10.1f x faster than %s bal\n", "  saldora --print " , (b > 0 ? a / b : 0), t }'
    fi
  done
done
