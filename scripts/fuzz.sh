#!/usr/bin/env bash
# Fuzzes every harness of tests/fuzz/ for SECONDS each (default 300), as
# libFuzzer binaries built by clang under AddressSanitizer and
# UndefinedBehaviorSanitizer in build/fuzz. Each harness starts from its
# seeds and keeps what it learns in build/fuzz/corpus/NAME, so a longer
# run goes on where the last one stopped. An input that crashes, leaks or
# takes more than 10 seconds is written to build/fuzz/crashes/NAME/ and
# the script fails; keep such an input as a seed of the harness
# (tests/fuzz/seeds/NAME/), which the test build replays as a test, and
# mend the fault.
#
# SALDORA_JOBS sets how many harnesses run at once (default: one per
# processor).
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-300}
case "$seconds" in
  '' | *[!0-9]*)
    echo "usage: $0 [SECONDS]" >&2
    exit 2
    ;;
esac
jobs=${SALDORA_JOBS:-$(nproc)}

scripts/install-deps.sh
CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSALDORA_FUZZ=ON \
  -DSALDORA_BUILD_BENCHMARKS=OFF -DSALDORA_WERROR=ON > /dev/null
cmake --build build/fuzz --target fuzzers --parallel "$jobs"

harnesses=()
for source in tests/fuzz/*_fuzzer.cpp; do
  harnesses+=("$(basename "$source" .cpp)")
done

# The tests clear TZ; so does the fuzzing, for the same zone rule.
export TZ=
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

fuzz_one() {
  local name=$1 seconds=$2
  local corpus=build/fuzz/corpus/$name crashes=build/fuzz/crashes/$name
  mkdir -p "$corpus" "$crashes"
  if build/fuzz/bin/"$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
      -print_final_stats=1 -artifact_prefix="$crashes/" "$corpus" "tests/fuzz/seeds/$name" \
      > "build/fuzz/$name.log" 2>&1; then
    echo "== $name: $(grep -m1 'stat::number_of_executed_units' "build/fuzz/$name.log" | awk '{print $2}') runs, no fault"
  else
    echo "== $name FAILED; its log: build/fuzz/$name.log, the input: $crashes/" >&2
    tail -n 40 "build/fuzz/$name.log" >&2
    return 1
  fi
}
export -f fuzz_one

echo "== Fuzzing ${#harnesses[@]} harnesses for ${seconds} s each, ${jobs} at once"
printf '%s\n' "${harnesses[@]}" | xargs -P "$jobs" -I{} bash -c 'fuzz_one "$1" "$2"' _ {} "$seconds"
