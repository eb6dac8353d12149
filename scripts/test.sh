#!/usr/bin/env bash
# Installs what is missing, builds everything with AddressSanitizer and
# UndefinedBehaviorSanitizer in build/test and runs every test; then builds
# everything once more as optimised Release builds, by g++ and by clang,
# running nothing: optimisers and the second compiler see warnings the
# sanitizer build does not. Every build treats warnings as errors.
#
# SALDORA_JOBS sets how many jobs build and test at once (default: one per
# processor), for machines that are shared.
set -euo pipefail
cd "$(dirname "$0")/.."

jobs=${SALDORA_JOBS:-$(nproc)}

scripts/install-deps.sh
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DSALDORA_SANITIZE=ON -DSALDORA_WERROR=ON
cmake --build build/test --parallel "$jobs"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir build/test --output-on-failure --parallel "$jobs"

echo "== Release build by g++, warnings as errors"
CXX=g++ cmake -S . -B build/release-gcc -G Ninja -DCMAKE_BUILD_TYPE=Release -DSALDORA_WERROR=ON
cmake --build build/release-gcc --parallel "$jobs"
echo "== Release build by clang, warnings as errors"
CXX=clang++ cmake -S . -B build/release-clang -G Ninja -DCMAKE_BUILD_TYPE=Release -DSALDORA_WERROR=ON
cmake --build build/release-clang --parallel "$jobs"
