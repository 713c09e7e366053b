#!/usr/bin/env bash
# Builds build/release profile-guided: an instrumented game in build/pgo-train plays a seeded headless
# play-through (start-up, the home screen, then races up to those against five opponents), and build/release is
# compiled with the counts it leaves. The cmake options go to both trees; the parallel level is
# CMAKE_BUILD_PARALLEL_LEVEL's, else ninja's own.
# Usage: tools/build-release.sh [--target <name>] [<cmake option>...]
set -euo pipefail
cd "$(dirname "$0")/.."

targets=()
if [ "${1:-}" = "--target" ]; then
  targets=(--target "$2")
  shift 2
fi
train=build/pgo-train
release=build/release

cmake -S . -B "$train" -G Ninja "$@" -DSR_PGO=generate -DSR_BENCH=OFF
cmake --build "$train" --target stunt-race

# A program adds to the counts it finds: these are the counts of this training alone.
find "$train" -name '*.gcda' -delete
data=$(mktemp -d)
if ! ALSOFT_DRIVERS=null SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$train/app/stunt-race" --headless --autoplay \
    --seed 1 --seconds 300 --data-dir "$data" > "$train/training.log" 2>&1; then
  tail -20 "$train/training.log"
  rm -rf "$data"
  exit 1
fi
rm -rf "$data"

# Each object's counts go beside it in the release tree. Ninja does not know that an object depends on them, so
# an object whose counts changed or went is removed, to be compiled again.
(cd "$train" && find . -name '*.gcda') | while read -r counts; do
  if ! cmp -s "$train/$counts" "$release/$counts"; then
    mkdir -p "$(dirname "$release/$counts")"
    cp "$train/$counts" "$release/$counts"
    rm -f "$release/${counts%.gcda}.o"
  fi
done
if [ -d "$release" ]; then
  (cd "$release" && find . -name '*.gcda') | while read -r counts; do
    if [ ! -e "$train/$counts" ]; then
      rm -f "$release/$counts" "$release/${counts%.gcda}.o"
    fi
  done
fi

cmake -S . -B "$release" -G Ninja "$@" -DSR_PGO=use
cmake --build "$release" "${targets[@]}"
