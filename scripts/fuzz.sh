#!/usr/bin/env bash
# Builds and runs the libFuzzer targets of fuzz/ (build folder build/fuzz).
#
#   scripts/fuzz.sh build              configure and build the targets (clang)
#   scripts/fuzz.sh run SECONDS [JOBS] fuzz every target for SECONDS, JOBS at a time;
#                                      new inputs grow build/fuzz/corpus/<target>,
#                                      faults land in build/fuzz/findings/<target>
#   scripts/fuzz.sh check [SECONDS]    replay every seed, regression and corpus input,
#                                      then fuzz each target briefly (3 s): fails on a fault
#
# Seeds are the shipped files a reader meets (colour maps, level images, level
# records, legends, themes) and the samples in fuzz/seeds/; fuzz/regressions/
# holds inputs that once found a fault.
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$PWD
BUILD=$ROOT/build/fuzz
# FUZZ_TARGETS="image levels" picks some of them.
read -r -a TARGETS <<< "${FUZZ_TARGETS:-colormap image levels legend theme settings progress actions script}"
JOBS=${JOBS:-4}

seeds_of() {
  case "$1" in
    colormap) echo "$ROOT/Assets/Resources" ;;
    image) echo "$ROOT/Assets/Levels"; echo "$ROOT/fuzz/seeds/image" ;;
    levels) echo "$ROOT/Assets/Data/levels.json" ;;
    legend) echo "$ROOT/Assets/Data/mapsettings" ;;
    theme) echo "$ROOT/Assets/Data/themes" ;;
    *) echo "$ROOT/fuzz/seeds/$1" ;;
  esac
  if [ -d "$ROOT/fuzz/regressions/$1" ]; then echo "$ROOT/fuzz/regressions/$1"; fi
}

# One folder per target with its seed files, rebuilt each time so a removed
# seed does not linger.
gather_seeds() {
  local t=$1 dir=$BUILD/seeds/$1
  rm -rf "$dir"
  mkdir -p "$dir"
  for s in $(seeds_of "$t"); do
    if [ -d "$s" ]; then find "$s" -maxdepth 1 -type f -exec cp {} "$dir"/ \; ; else cp "$s" "$dir"/; fi
  done
  echo "$dir"
}

build() {
  mkdir -p "$ROOT/build"
  cmake --preset fuzz > "$ROOT/build/fuzz-configure.log" 2>&1 || { cat "$ROOT/build/fuzz-configure.log"; exit 1; }
  cmake --build --preset fuzz -j "$JOBS"
}

run_one() {
  local t=$1 seconds=$2
  local seeds corpus=$BUILD/corpus/$t findings=$BUILD/findings/$t log=$BUILD/logs/$t.log
  seeds=$(gather_seeds "$t")
  mkdir -p "$corpus" "$findings" "$BUILD/logs"
  local status=0
  "$BUILD/fuzz/fuzz_$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$findings/" "$corpus" "$seeds" > "$log" 2>&1 || status=$?
  local execs
  execs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo "?")
  local found
  found=$(find "$findings" -type f | wc -l)
  printf '%-9s %6ss  %12s runs  corpus %5s  findings %s  exit %s\n' "$t" "$seconds" "$execs" \
    "$(find "$corpus" -type f | wc -l)" "$found" "$status"
  return "$status"
}

check_one() {
  local t=$1 seconds=$2
  local seeds scratch
  seeds=$(gather_seeds "$t")
  local bin=$BUILD/fuzz/fuzz_$t
  local log=$BUILD/logs/check-$t.log
  mkdir -p "$BUILD/logs"
  # Every known input once, then a short fresh run from the seeds.
  local replay=("$seeds")
  if [ -d "$BUILD/corpus/$t" ]; then replay+=("$BUILD/corpus/$t"); fi
  if ! "$bin" -runs=0 -timeout=10 -rss_limit_mb=2048 "${replay[@]}" > "$log" 2>&1; then
    echo "fuzz check: $t fails on a known input (see $log)"; tail -30 "$log"; return 1
  fi
  scratch=$(mktemp -d)
  if ! "$bin" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -artifact_prefix="$scratch/" \
      "$scratch" "$seeds" >> "$log" 2>&1; then
    echo "fuzz check: $t found a fault in a short run (see $log); the input:"; ls "$scratch"/crash-* "$scratch"/leak-* "$scratch"/timeout-* 2>/dev/null || true
    tail -30 "$log"; rm -rf "$scratch"; return 1
  fi
  rm -rf "$scratch"
  echo "fuzz check: $t ok"
}

case "${1:-}" in
  build) build ;;
  run)
    seconds=${2:?how many seconds per target}
    parallel=${3:-2}
    build > /dev/null
    export -f run_one gather_seeds seeds_of
    export ROOT BUILD
    printf '%s\n' "${TARGETS[@]}" | xargs -P "$parallel" -I{} bash -c "run_one {} $seconds" || {
      echo "a target found a fault: see build/fuzz/findings/"; exit 1; }
    ;;
  check)
    seconds=${2:-3}
    build > /dev/null
    failed=0
    for t in "${TARGETS[@]}"; do check_one "$t" "$seconds" || failed=1; done
    exit "$failed"
    ;;
  *) sed -n '2,13p' "$0"; exit 2 ;;
esac
