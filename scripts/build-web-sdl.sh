#!/usr/bin/env bash
# Builds SDL2 for the browser from Debian's source package (unpacked by
# install-web-deps.sh) into build/web-deps/<source>-<version>/lib/libSDL2.a.
# SDL's own configure step takes minutes under emcc; its sources compile in
# seconds against the emscripten configuration header it ships, so they are
# compiled directly. The result is kept by package version and rebuilt only
# when it is missing.
# Usage: build-web-sdl.sh  (prints the folder holding include/ and lib/)
set -euo pipefail
cd "$(dirname "$0")/.."

version="$(apt-cache policy libsdl2-dev | awk '/Candidate:/ {print $2}')"
root="$PWD/build/web-deps/libsdl2-$version"
src="$root/src"
lib="$root/lib/libSDL2.a"
if [ -f "$lib" ]; then
  echo "$root"
  exit 0
fi
if [ ! -f "$src/.complete" ]; then
  echo "build-web-sdl: no SDL2 sources in $src; run scripts/install-web-deps.sh" >&2
  exit 1
fi

# The parts a single-threaded browser build uses: Web Audio, the HTML5
# gamepad, canvas video with WebGL, generic (no-op) threads.
dirs=(
  src src/atomic src/audio src/audio/emscripten src/audio/disk src/audio/dummy src/cpuinfo src/dynapi
  src/events src/file src/filesystem/emscripten src/haptic src/haptic/dummy src/joystick
  src/joystick/emscripten src/libm src/loadso/dlopen src/locale src/locale/emscripten src/misc
  src/misc/emscripten src/power src/power/emscripten src/render src/render/opengles2 src/render/software
  src/sensor src/sensor/dummy src/stdlib src/thread src/thread/generic src/timer src/timer/unix src/video
  src/video/emscripten src/video/yuv2rgb
)
obj="$root/obj"
rm -rf "$obj"
mkdir -p "$obj" "$root/lib"
sources=()
for d in "${dirs[@]}"; do
  for f in "$src/$d"/*.c; do [ -f "$f" ] && sources+=("$f"); done
done

jobs="${JOBS:-$(nproc)}"
printf '%s\n' "${sources[@]}" | xargs -P "$jobs" -I{} sh -c '
  f="$1"; o="$2/$(echo "${f#$3/}" | tr / _).o"
  emcc -O2 -I"$3/include" -Wno-everything -c "$f" -o "$o"
' _ {} "$obj" "$src"
emar rcs "$lib.tmp" "$obj"/*.o
mv "$lib.tmp" "$lib"
rm -rf "$obj"
echo "$root"
