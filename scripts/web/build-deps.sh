#!/usr/bin/env bash
# Builds the C libraries the web game links (SDL2, FreeType, SDL2_ttf, Bullet, SQLite) with
# emscripten, from Debian's own source packages, as static libraries installed into
# $1/prefix. Each library is built once per build folder: a stamp file marks it done.
# emscripten's "ports" would download at build time, so they are not used.
set -euo pipefail
deps=$(realpath -m "$1")
src=$deps/src
prefix=$deps/prefix
jobs=${HL_WEB_JOBS:-$(nproc)}
mkdir -p "$src" "$prefix"

# apt-get source needs a deb-src entry for the suite this machine already uses.
ensure_deb_src() {
  if apt-get source --print-uris libsdl2 >/dev/null 2>&1; then return; fi
  local suite
  suite=$(. /etc/os-release && echo "$VERSION_CODENAME")
  echo "web-deps: adding a deb-src entry for $suite"
  cat >/etc/apt/sources.list.d/hazard-lane-src.sources <<SRC
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: $suite $suite-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SRC
  apt-get update -qq
}

# Unpacks Debian source package $1 into $src/$1 (upstream tree plus Debian's patches).
fetch() {
  local pkg=$1
  [[ -d $src/$pkg ]] && return
  ensure_deb_src
  local tmp=$src/.fetch-$pkg
  rm -rf "$tmp" && mkdir -p "$tmp"
  if ! (cd "$tmp" && apt-get source -qq "$pkg" >"$tmp.log" 2>&1); then
    echo "web-deps: apt-get source $pkg failed:" >&2
    tail -5 "$tmp.log" >&2
    exit 1
  fi
  local dir
  dir=$(find "$tmp" -mindepth 1 -maxdepth 1 -type d | head -1)
  [[ -n $dir ]] || { echo "web-deps: apt-get source $pkg unpacked nothing" >&2; exit 1; }
  mv "$dir" "$src/$pkg"
  rm -rf "$tmp"
}

done_stamp() { [[ -f $prefix/.built-$1 ]]; }
mark_done() { touch "$prefix/.built-$1"; }

cmake_lib() {  # name, source dir, extra cmake args...
  local name=$1 dir=$2; shift 2
  local b=$deps/build-$name
  rm -rf "$b"
  emcmake cmake -S "$dir" -B "$b" -G Ninja -Wno-dev \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DBUILD_SHARED_LIBS=OFF "$@" >"$b.log" 2>&1 || { tail -30 "$b.log"; exit 1; }
  cmake --build "$b" -j "$jobs" >>"$b.log" 2>&1 || { tail -30 "$b.log"; exit 1; }
  cmake --install "$b" >>"$b.log" 2>&1 || { tail -30 "$b.log"; exit 1; }
}

if ! done_stamp sdl2; then
  echo "web-deps: SDL2"
  fetch libsdl2
  cmake_lib sdl2 "$src/libsdl2" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
    -DSDL_THREADS=OFF -DSDL_PTHREADS=OFF
  mark_done sdl2
fi

if ! done_stamp freetype; then
  echo "web-deps: FreeType"
  fetch freetype
  cmake_lib freetype "$src/freetype" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON \
    -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
  mark_done freetype
fi

if ! done_stamp sdl2-ttf; then
  echo "web-deps: SDL2_ttf"
  fetch libsdl2-ttf
  cmake_lib sdl2-ttf "$src/libsdl2-ttf" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF \
    -DSDL2TTF_SAMPLES=OFF -DSDL2_DIR="$prefix/lib/cmake/SDL2" \
    -DFreetype_DIR="$prefix/lib/cmake/freetype"
  mark_done sdl2-ttf
fi

if ! done_stamp bullet; then
  echo "web-deps: Bullet"
  fetch bullet
  cmake_lib bullet "$src/bullet" -DBUILD_BULLET2_DEMOS=OFF -DBUILD_CPU_DEMOS=OFF \
    -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF -DBUILD_PYBULLET=OFF \
    -DUSE_GRAPHICAL_BENCHMARK=OFF -DINSTALL_LIBS=ON -DBUILD_ENET=OFF -DBUILD_CLSOCKET=OFF \
    -DUSE_DOUBLE_PRECISION=OFF
  mark_done bullet
fi

if ! done_stamp sqlite; then
  echo "web-deps: SQLite"
  fetch sqlite3
  # The source package is SQLite's full tree; its amalgamation is made on the host (tclsh).
  b=$deps/build-sqlite
  rm -rf "$b" && mkdir -p "$b"
  (cd "$b" && "$src/sqlite3/configure" --disable-tcl >"$b.log" 2>&1 && make sqlite3.c >>"$b.log" 2>&1) \
    || { tail -30 "$b.log"; exit 1; }
  # No threads in the browser build; the save is one connection on the main thread.
  emcc -O2 -c "$b/sqlite3.c" -o "$b/sqlite3.o" -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION \
    -DSQLITE_DEFAULT_MEMSTATUS=0 -DSQLITE_DQS=0
  mkdir -p "$prefix/lib" "$prefix/include"
  emar rcs "$prefix/lib/libsqlite3.a" "$b/sqlite3.o"
  cp "$b/sqlite3.h" "$b/sqlite3ext.h" "$prefix/include/"
  mark_done sqlite
fi
# Header-only libraries from Debian's packages, linked in one by one: the web build never
# searches /usr/include, whose C library headers are the host's.
for h in glm nlohmann CLI stb tiny_gltf.h; do
  [[ -e $prefix/include/$h ]] || ln -s "/usr/include/$h" "$prefix/include/$h"
done
echo "web-deps: ready in $prefix"
