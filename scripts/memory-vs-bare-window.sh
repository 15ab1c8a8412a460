#!/bin/bash
# The game's peak resident memory against that of a bare window on the same
# driver, measured one after the other in one run: for each scene, the bare
# window (ashgrove-barewindow: the game's window code, one shaded triangle)
# and then the game (`--frame-stats`), with the ratio of the two.
#
#   scripts/memory-vs-bare-window.sh [SCENE...]     SCENE: "title" or a level number (default: title 1 3 30)
#
# Environment: BUILD (default build/release), SIZE (default 1280x720), FRAMES
# (default 300), LP_NUM_THREADS (the software renderer's threads, default 4),
# PIN (a command put in front of each run, e.g. "taskset -c 10-14").
# Without a display the runs go under xvfb-run.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD:-$here/build/release}
size=${SIZE:-1280x720}
frames=${FRAMES:-300}
width=${size%x*}
height=${size#*x}
export LP_NUM_THREADS=${LP_NUM_THREADS:-4}
export ASHGROVE_ASSETS_DIR=${ASHGROVE_ASSETS_DIR:-$here/Assets}
game=$build/apps/ashgrove/ashgrove
bare=$build/apps/ashgrove-barewindow/ashgrove-barewindow
for exe in "$game" "$bare"; do
    [ -x "$exe" ] || { echo "memory-vs-bare-window: $exe is not built (make build)" >&2; exit 1; }
done
scenes=("$@")
[ ${#scenes[@]} -gt 0 ] || scenes=(title 1 3 30)

display=()
if [ -z "${DISPLAY:-}" ]; then display=(xvfb-run -a -s "-screen 0 ${width}x${height}x24"); fi
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

peak_kb() { grep -o '"peakResidentKb": *[0-9]*' | grep -o '[0-9]*$'; }

printf '%-8s %10s %10s %7s\n' scene bareMB gameMB ratio
worst=0
for scene in "${scenes[@]}"; do
    level=()
    [ "$scene" = title ] || level=(--level "$scene")
    b=$(${PIN:-} "${display[@]}" "$bare" --width "$width" --height "$height" --frames "$frames" 2>/dev/null | peak_kb)
    rm -rf "$scratch/data"
    g=$(${PIN:-} "${display[@]}" "$game" "${level[@]}" --width "$width" --height "$height" --seed 7 \
        --data-dir "$scratch/data" --frame-stats "$frames" 2>/dev/null | peak_kb)
    if [ -z "$b" ] || [ -z "$g" ]; then
        echo "memory-vs-bare-window: the $scene run gave no figure" >&2
        exit 1
    fi
    ratio=$(awk -v g="$g" -v b="$b" 'BEGIN { printf "%.3f", g / b }')
    printf '%-8s %10.1f %10.1f %7s\n' "$scene" "$(awk -v k="$b" 'BEGIN { print k / 1024 }')" \
        "$(awk -v k="$g" 'BEGIN { print k / 1024 }')" "$ratio"
    worst=$(awk -v a="$worst" -v r="$ratio" 'BEGIN { print (r > a ? r : a) }')
done
echo "highest ratio: $worst"
