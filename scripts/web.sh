#!/usr/bin/env bash
# The game as a static web page (WebAssembly, Debian's emscripten).
#   bash scripts/web.sh           installs what is missing, builds into build/web/ and serves it at
#                                 http://127.0.0.1:8080/ (Ctrl+C stops the server)
#   bash scripts/web.sh build     the same without serving
#   bash scripts/web.sh check     builds, then plays walkthroughs in headless Chromium (tools/web/check.mjs)
# SDL2, SDL2_image, SDL2_ttf, SDL2_mixer and FreeType are built from Debian's source packages into a
# cache outside the repository (SCRUBIN_WEB_CACHE; by default /var/cache/scrubin-web as root, else
# $XDG_CACHE_HOME/scrubin-web): the deb-src entry lives in the script's own apt configuration there,
# the system's is not touched. A warm cache skips straight to the game's build.
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$(pwd)
mode=${1:-serve}
case "$mode" in serve | build | check) ;; *) echo "usage: $0 [serve | build | check]" >&2; exit 2 ;; esac

# --- packages ------------------------------------------------------------------------------------
packages=(emscripten node-acorn dpkg-dev cmake ninja-build python3 fonts-dejavu-core nlohmann-json3-dev libtweeny-dev
  librsvg2-bin)
[ "$mode" = check ] && packages+=(chromium build-essential)
command -v npm >/dev/null || { [ "$mode" = check ] && packages+=(npm); }
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
# Emscripten's JS optimiser needs acorn, which Debian keeps where node does not look by itself.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

if [ -n "${SCRUBIN_WEB_CACHE:-}" ]; then
  cache=$SCRUBIN_WEB_CACHE
elif [ "$(id -u)" -eq 0 ]; then
  cache=/var/cache/scrubin-web
else
  cache=${XDG_CACHE_HOME:-$HOME/.cache}/scrubin-web
fi
mkdir -p "$cache"
prefix=$cache/prefix
jobs=${SCRUBIN_JOBS:-$(nproc)}

# --- the libraries from Debian's sources ---------------------------------------------------------
# An apt configuration of our own that knows only the deb-src lines, so `apt-get source` works on a
# machine whose sources list has none.
aptdir=$cache/apt
apt_own() {
  apt-get -o Dir::Etc::SourceList="$aptdir/sources.list" -o Dir::Etc::SourceParts=/dev/null \
    -o Dir::State::Lists="$aptdir/lists" -o Dir::Cache="$aptdir/cache" -o Debug::NoLocking=1 \
    -o APT::Sandbox::User=root "$@"
}
# The machine's own package sources, each turned into its source-package twin: one-line entries
# ("deb [opts] URI suite components") and deb822 stanzas (Types/URIs/Suites/Components/Signed-By).
system_deb_src() {
  local f
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$f" ] && sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' "$f"
  done
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    awk 'function flush() { if (types ~ /(^| )deb( |$)/ && uris != "" && suites != "") {
           n = split(uris, u, " "); m = split(suites, s, " ");
           for (i = 1; i <= n; i++) for (j = 1; j <= m; j++)
             print "deb-src" (key != "" ? " [signed-by=" key "]" : "") " " u[i] " " s[j] " " comps }
           types = uris = suites = comps = key = "" }
         /^[[:space:]]*#/ { next }
         /^[[:space:]]*$/ { flush(); next }
         { k = $1; sub(/:$/, "", k); $1 = ""; sub(/^ /, ""); v = $0 }
         k == "Types" { types = v } k == "URIs" { uris = v } k == "Suites" { suites = v }
         k == "Components" { comps = v } k == "Signed-By" { key = v }
         END { flush() }' "$f"
  done
}
fetch_source() {  # fetch_source PACKAGE -> prints the unpacked folder
  local pkg=$1 dir
  dir=$(ls -d "$cache/src/$pkg"/*/ 2>/dev/null | head -1 || true)
  if [ -z "$dir" ]; then
    if [ ! -f "$aptdir/updated" ]; then
      mkdir -p "$aptdir/lists/partial" "$aptdir/cache/archives/partial"
      system_deb_src >"$aptdir/sources.list"
      if [ ! -s "$aptdir/sources.list" ]; then
        echo "No Debian package source is configured on this machine (/etc/apt/sources.list*)" >&2
        exit 1
      fi
      apt_own update -qq >&2
      touch "$aptdir/updated"
    fi
    mkdir -p "$cache/src/$pkg"
    (cd "$cache/src/$pkg" && apt_own source -qq "$pkg" >&2)
    dir=$(ls -d "$cache/src/$pkg"/*/ | head -1)
  fi
  echo "${dir%/}"
}
build_library() {  # build_library PACKAGE CMAKE-OPTIONS...
  local pkg=$1
  shift
  [ -f "$prefix/.done-$pkg" ] && return 0
  local src
  src=$(fetch_source "$pkg")
  echo "Building $pkg for the web from $(basename "$src")"
  rm -rf "$cache/build/$pkg"
  emcmake cmake -S "$src" -B "$cache/build/$pkg" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DBUILD_SHARED_LIBS=OFF "$@" >"$cache/build-$pkg.log" 2>&1 ||
    { tail -30 "$cache/build-$pkg.log"; exit 1; }
  cmake --build "$cache/build/$pkg" -j "$jobs" >>"$cache/build-$pkg.log" 2>&1 &&
    cmake --install "$cache/build/$pkg" >>"$cache/build-$pkg.log" 2>&1 ||
    { tail -30 "$cache/build-$pkg.log"; exit 1; }
  touch "$prefix/.done-$pkg"
}

build_library freetype -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
build_library libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF
# Images: SVG (the art) and PNG (screenshots) through SDL_image's built-in decoders.
build_library libsdl2-image -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_BACKEND_STB=ON \
  -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_DEPS_SHARED=OFF
build_library libsdl2-ttf -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF \
  -DFREETYPE_LIBRARY="$prefix/lib/libfreetype.a" -DFREETYPE_INCLUDE_DIRS="$prefix/include/freetype2"
# Sound: the synthesised recipes are played as WAV data; no codec library is needed.
build_library libsdl2-mixer -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
  -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_MP3=OFF \
  -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVE=ON

echo "web libraries ready in $prefix"

# --- the game --------------------------------------------------------------------------------------
# nlohmann-json and tweeny are header-only; their Debian headers are linked into the prefix so that
# the system's include folder never reaches the WebAssembly compiler.
mkdir -p "$prefix/include"
for h in nlohmann tweeny; do ln -sfn "/usr/include/$h" "$prefix/include/$h"; done
out=$repo/build/web
if [ ! -f "$out/build.ninja" ]; then
  emcmake cmake -S "$repo" -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=Release -DSCRUBIN_TESTS=OFF -DSCRUBIN_BENCH=OFF \
    -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" >/dev/null
fi
cmake --build "$out" -j "$jobs" --target scrubin
# The service worker's cache is named after this build's files, so a new build replaces the old.
stamp=$(cat "$out/index.wasm" "$out/index.data" "$out/index.js" | sha256sum | cut -c1-12)
sed "s/@BUILD@/$stamp/" app/web/sw.js >"$out/sw.js"
echo "web build ready in build/web ($(du -ch "$out"/index.{html,js,wasm,data} | tail -1 | cut -f1) unpacked)"

case "$mode" in
  build) ;;
  serve)
    echo "Serving http://127.0.0.1:8080/ (Ctrl+C stops)"
    exec python3 -m http.server 8080 --bind 127.0.0.1 --directory "$out"
    ;;
  check) exec bash tools/web/check.sh "$out" ;;
esac
