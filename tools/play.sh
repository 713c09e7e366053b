#!/usr/bin/env bash
# Sets up, builds profile-guided and plays: a window where there is a display, else a headless race that prints
# its result.
set -euo pipefail
cd "$(dirname "$0")/.."
./tools/setup.sh
./tools/build-release.sh --target stunt-race -DCMAKE_BUILD_TYPE=RelWithDebInfo
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec build/release/app/stunt-race "$@"
else
  exec build/release/app/stunt-race --headless --autoplay --seconds 180 "$@"
fi
