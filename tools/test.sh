#!/usr/bin/env bash
# Sets up, builds profile-guided with warnings as errors, runs every test, then runs them again under ASan and
# UBSan.
set -euo pipefail
cd "$(dirname "$0")/.."
./tools/setup.sh

jobs=$(nproc)
export ALSOFT_DRIVERS=null SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
export LSAN_OPTIONS="suppressions=$PWD/tools/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

CMAKE_BUILD_PARALLEL_LEVEL=$jobs ./tools/build-release.sh -DSR_WERROR=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo
ctest --test-dir build/release --output-on-failure -j "$jobs"

smoke=$(mktemp -d)
build/release/app/stunt-race --headless --seconds 5 --data-dir "$smoke"
rm -rf "$smoke"

cmake -S . -B build/sanitize -G Ninja -DSR_WERROR=ON -DSR_SANITIZE=ON -DSR_BENCH=OFF \
  -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g"
cmake --build build/sanitize -j "$jobs"
ctest --test-dir build/sanitize --output-on-failure -j "$jobs"
echo "All tests passed."
