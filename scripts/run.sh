#!/usr/bin/env bash
# Installs what is missing, makes a release build in build/release and starts
# the program on the bundled example ledger.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DSALDORA_BUILD_TESTS=OFF
cmake --build build/release --parallel

exec build/release/bin/saldora build/release/examples/1992.SDO
