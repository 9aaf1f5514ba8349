#!/usr/bin/env bash
# Builds the C libraries of the WebAssembly build from Debian's own source packages with
# Debian's emscripten, into build/web-deps/prefix. Runs once per machine: a stamp holding the
# recipe and the pinned versions skips everything when nothing changed. Quiet; the full
# output goes to build/web-deps/web-deps.log.
set -euo pipefail
cd "$(dirname "$0")/.."
root="$(pwd)/build/web-deps"
prefix="$root/prefix"
log="$root/web-deps.log"
jobs="${JOBS:-2}"

# Debian source package = version (pinned: the newest security revision of a source is not
# always published as source).
sources=(
  "libsdl2=2.26.5+dfsg-1"
  "zlib=1:1.2.13.dfsg-1"
  "libpng1.6=1.6.39-2+deb12u5"
  "freetype=2.12.1+dfsg-5+deb12u4"
  "harfbuzz=6.0.0+dfsg-3"
  "libsdl2-ttf=2.20.1+dfsg-2"
  "libsdl2-image=2.6.3+dfsg-1"
  "libsdl2-mixer=2.6.2+dfsg-2"
  "sqlite3=3.40.1-2+deb12u2"
)
recipe=3   # raise when a build step below changes

sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
mkdir -p "$root"
say() { printf 'web-deps: %s\n' "$1"; }
fail() { echo "web-deps: failed at: $1 (see $log)"; tail -n 25 "$log"; exit 1; }
run() { "$@" >> "$log" 2>&1; }

# Tools: emscripten (with its clang, lld and binaryen), the source unpacker, the headers of
# the header-only libraries the game uses, the font and atlas cutters of the web build and
# the browser of its test.
tools=(emscripten dpkg-dev tcl libspdlog-dev libfmt-dev nlohmann-json3-dev libcli11-dev python3-fonttools
  pngquant advancecomp vorbis-tools chromium chromium-driver)
missing=()
for p in "${tools[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
# Source entries beside the binary ones, same archives and suites.
src_list=/etc/apt/sources.list.d/edgeball-web-src.sources
need_update=0
if [ ! -f "$src_list" ]; then
  sed -e 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources | "${sudo_cmd[@]}" tee "$src_list" > /dev/null
  need_update=1
fi
if [ ${#missing[@]} -gt 0 ] || [ "$need_update" = 1 ]; then
  say "installing ${missing[*]:-source lists}"
  run "${sudo_cmd[@]}" apt-get update -qq || fail "apt-get update"
  if [ ${#missing[@]} -gt 0 ]; then
    DEBIAN_FRONTEND=noninteractive run "${sudo_cmd[@]}" apt-get install -y -qq "${missing[@]}" || fail "apt-get install"
  fi
fi

stamp="$prefix/.built"
wanted="recipe $recipe; ${sources[*]}"
if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$wanted" ]; then exit 0; fi
echo "== web-deps $(date -u +%FT%TZ)" >> "$log"

# Debian's emcc with node 20 needs the Debian node modules (acorn).
export NODE_PATH=/usr/share/nodejs
export CFLAGS="-O2" CXXFLAGS="-O2"

rm -rf "$prefix" "$root/src" "$root/build"
mkdir -p "$prefix/include" "$prefix/lib" "$root/src" "$root/build"
cmake_common=(-G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix"
  -DCMAKE_FIND_ROOT_PATH="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF
  -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include"
  -DPNG_LIBRARY="$prefix/lib/libpng16.a" -DPNG_PNG_INCLUDE_DIR="$prefix/include")

fetch() {   # fetch NAME=VERSION: unpacks into src/NAME
  local name="${1%%=*}"
  local work="$root/src/.$name"
  mkdir -p "$work"
  (cd "$work" && run apt-get source -qq -o APT::Sandbox::User=root --only-source "$1") || fail "apt-get source $1"
  local dir
  dir="$(find "$work" -maxdepth 1 -mindepth 1 -type d | head -n 1)"
  [ -n "$dir" ] || fail "unpacking $1"
  mv "$dir" "$root/src/$name"
  rm -rf "$work"
}

cmake_lib() {   # cmake_lib NAME [cmake options...]
  local name="$1"; shift
  say "building $name"
  run emcmake cmake -S "$root/src/$name" -B "$root/build/$name" "${cmake_common[@]}" "$@" || fail "configuring $name"
  run cmake --build "$root/build/$name" -j "$jobs" || fail "building $name"
  run cmake --install "$root/build/$name" || fail "installing $name"
}

say "fetching the sources (${#sources[@]} packages)"
for s in "${sources[@]}"; do fetch "$s"; done

cmake_lib libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF

say "building zlib"
(cd "$root/src/zlib" && run emconfigure ./configure --static --prefix="$prefix" &&
  run emmake make -j "$jobs" libz.a && run emmake make install) || fail "zlib"

cmake_lib libpng1.6 -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF -DM_LIBRARY=

cmake_lib freetype -DFT_REQUIRE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON

cmake_lib harfbuzz -DHB_HAVE_FREETYPE=ON -DHB_HAVE_GLIB=OFF -DHB_HAVE_ICU=OFF -DHB_HAVE_GOBJECT=OFF \
  -DHB_BUILD_SUBSET=OFF -DHB_BUILD_UTILS=OFF -DHB_BUILD_TESTS=OFF \
  -DFREETYPE_LIBRARY="$prefix/lib/libfreetype.a" -DFREETYPE_INCLUDE_DIRS="$prefix/include/freetype2" \
  -DFREETYPE_INCLUDE_DIR_ft2build="$prefix/include/freetype2" \
  -DFREETYPE_INCLUDE_DIR_freetype2="$prefix/include/freetype2"

sdl_ext=(-DSDL2_DIR="$prefix/lib/cmake/SDL2")
cmake_lib libsdl2-ttf "${sdl_ext[@]}" -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=ON \
  -DFREETYPE_LIBRARY="$prefix/lib/libfreetype.a" -DFREETYPE_INCLUDE_DIRS="$prefix/include/freetype2" \
  -DFREETYPE_INCLUDE_DIR_ft2build="$prefix/include/freetype2" \
  -DFREETYPE_INCLUDE_DIR_freetype2="$prefix/include/freetype2" \
  -Dharfbuzz_LIBRARY="$prefix/lib/libharfbuzz.a" -Dharfbuzz_INCLUDE_PATH="$prefix/include/harfbuzz"

cmake_lib libsdl2-image "${sdl_ext[@]}" -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_VENDORED=OFF \
  -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_BACKEND_STB=OFF -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_SVG=ON \
  -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_JXL=OFF \
  -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_TGA=OFF \
  -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF

cmake_lib libsdl2-mixer "${sdl_ext[@]}" -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF \
  -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_WAVE=ON -DSDL2MIXER_VORBIS=STB \
  -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_MP3=OFF

say "building sqlite3"
(cd "$root/src/sqlite3" &&
  { [ -f sqlite3.c ] || { run ./configure --disable-tcl && run make sqlite3.c; }; } &&
  run emcc -O2 -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DEFAULT_MEMSTATUS=0 \
    -c sqlite3.c -o "$root/build/sqlite3.o" &&
  run emar rcs "$prefix/lib/libsqlite3.a" "$root/build/sqlite3.o" &&
  cp sqlite3.h "$prefix/include/") || fail "sqlite3"

# Header-only libraries the game includes, copied so the build never reaches /usr/include.
for h in spdlog fmt nlohmann CLI; do cp -r "/usr/include/$h" "$prefix/include/"; done

echo "$wanted" > "$stamp"
say "done: $prefix"
