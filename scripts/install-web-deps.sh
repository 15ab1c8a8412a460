#!/usr/bin/env bash
# Installs what the web build and its browser tests need, all from Debian's
# archive and (for the test driver) npm through the committed lock file:
#   - the emscripten compiler, the chromium browser and the font subsetter
#     that cuts the page's fonts down (apt);
#   - the sources of SDL2 and pugixml, fetched with `apt-get source` through a
#     private apt configuration (the system's own sources stay untouched) and
#     kept under build/web-deps/ by package version;
#   - puppeteer-core for web/tests (npm ci).
# Safe to run again: each step is skipped when its result is already there.
set -euo pipefail
cd "$(dirname "$0")/.."

DEPS=build/web-deps
mkdir -p "$DEPS"

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive

need=()
for p in emscripten chromium dpkg-dev python3-fonttools; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then need+=("$p"); fi
done
command -v npm > /dev/null || need+=(npm)
if [ ${#need[@]} -gt 0 ]; then
  echo "Installing: ${need[*]}"
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${need[@]}"
fi

# The version of a package that the archive offers for building against.
candidate() { apt-cache policy "$1" | awk '/Candidate:/ {print $2}'; }

# A private apt set-up that knows the archive's source packages: the
# system's own lists with their type turned into deb-src.
APT_PRIVATE="$PWD/$DEPS/apt"
apt_private() {
  apt-get -o Dir::Etc::SourceList=/dev/null -o Dir::Etc::SourceParts="$APT_PRIVATE/sources.list.d" \
    -o Dir::State::Lists="$APT_PRIVATE/lists" -o Dir::Cache="$APT_PRIVATE/cache" \
    -o Debug::NoLocking=1 -o APT::Sandbox::User=root "$@"
}
apt_private_ready=0
prepare_apt_private() {
  [ "$apt_private_ready" = 1 ] && return
  mkdir -p "$APT_PRIVATE/sources.list.d" "$APT_PRIVATE/lists/partial" "$APT_PRIVATE/cache/archives/partial"
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    sed -e 's/^Types:.*/Types: deb-src/' "$f" > "$APT_PRIVATE/sources.list.d/$(basename "$f")"
  done
  if [ -f /etc/apt/sources.list ]; then
    grep -E '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' > "$APT_PRIVATE/sources.list.d/main.list" || true
  fi
  apt_private update -qq
  apt_private_ready=1
}

# fetch_source BINARY-PACKAGE SOURCE-PACKAGE: unpacks the source of the
# version the archive builds the binary package from into
# build/web-deps/<source>-<version>/src.
fetch_source() {
  local binary="$1" source="$2" version dir
  version="$(candidate "$binary")"
  dir="$DEPS/$source-$version"
  if [ -f "$dir/src/.complete" ]; then return; fi
  prepare_apt_private
  rm -rf "$dir"
  mkdir -p "$dir/download"
  (cd "$dir/download" && apt_private source --download-only -qq "$source=$version")
  dpkg-source --no-check -x "$dir"/download/*.dsc "$dir/src" > /dev/null
  touch "$dir/src/.complete"
  rm -rf "$dir/download"
  echo "Unpacked $source $version into $dir/src"
}

fetch_source libsdl2-dev libsdl2
fetch_source libpugixml-dev pugixml

# The browser test driver, exactly as the lock file pins it.
if [ ! -f web/tests/node_modules/.package-lock.json ] ||
   [ web/tests/package-lock.json -nt web/tests/node_modules/.package-lock.json ]; then
  (cd web/tests && npm ci --no-audit --no-fund --loglevel=error)
fi
