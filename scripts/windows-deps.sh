#!/usr/bin/env bash
# Builds the libraries of the Windows programs for 64-bit Windows with mingw-w64, from
# Debian's own source packages: SQLite, expat, pugixml, PROJ (with Debian's proj.db of
# the same version), Qt base (Core, Gui, Widgets, Test, the Windows and offscreen
# platform plug-ins), GoogleTest, GeographicLib (the tests' reference), zlib,
# libxlsxwriter, freexl and GDAL (only the drivers of the office and GIS formats, with
# its data files); CLI11, Eigen and Boost (for Boost.Math) are header-only and copied from
# the host. The result is a prefix under $SK42_WINDOWS_CACHE, named by a key of the
# source versions and of this script, built aside and renamed when complete, so that a
# stopped build never leaves a prefix that looks whole.
#
#   scripts/windows-deps.sh           build the prefix unless it exists; print its path
#   scripts/windows-deps.sh --check   print the prefix's path if it exists, else fail
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
cache=${SK42_WINDOWS_CACHE:-/var/cache/sk42conv-windows}
mode=${1:-build}

if [ "$(id -u)" -eq 0 ]; then as_root=(); else as_root=(sudo); fi
install_missing() {
  local missing=() package
  for package in "$@"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
      missing+=("$package")
  done
  [ ${#missing[@]} -eq 0 ] && return
  echo "windows-deps: installing ${missing[*]}" >&2
  "${as_root[@]}" apt-get update -qq
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >&2
}

# The host's Qt 6.4.2 gives moc, rcc, uic and lrelease; its proj-data gives proj.db. A
# check installs nothing: without the packages, their versions in the key are missing
# and no prefix matches.
if [ "$mode" != --check ]; then
  bash scripts/bootstrap.sh >&2
  install_missing g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix mingw-w64 \
    binutils-mingw-w64-x86-64 dpkg-dev ccache tcl sqlite3 googletest perl xz-utils
fi

# A scratch apt configuration of our own with Debian's source lists, from the mirror
# the system's own sources use: the system's sources stay as they are.
mirror=$(bash scripts/debian-mirror.sh)
apt_dir=$cache/apt
mkdir -p "$apt_dir"/lists/partial "$apt_dir"/cache/archives/partial "$apt_dir"/parts
keyring=/usr/share/keyrings/debian-archive-keyring.gpg
cat > "$apt_dir"/sources.list <<EOF
deb-src [signed-by=$keyring] $mirror bookworm main
deb-src [signed-by=$keyring] $mirror bookworm-updates main
EOF
cat > "$apt_dir"/apt.conf <<EOF
Dir::Etc::sourcelist "$apt_dir/sources.list";
Dir::Etc::sourceparts "$apt_dir/parts";
Dir::State::lists "$apt_dir/lists";
Dir::Cache "$apt_dir/cache";
EOF
export APT_CONFIG=$apt_dir/apt.conf
apt-get update -qq >&2

sources=(qt6-base proj sqlite3 expat pugixml geographiclib zlib libxlsxwriter freexl gdal)
source_version() {
  apt-get source --print-uris "$1" 2>/dev/null | grep -o "[^ ']*\.dsc " | head -n 1
}
host_version() { dpkg-query -W -f='${Package}=${Version} ' "$@" 2>/dev/null || true; }
key=$({
  for package in "${sources[@]}"; do source_version "$package"; done
  host_version googletest libcli11-dev libeigen3-dev libboost-math-dev proj-data qt6-base-dev-tools g++-mingw-w64-x86-64-posix
  cat scripts/windows-deps.sh scripts/debian-mirror.sh cmake/mingw-w64-x86_64.cmake \
    scripts/windows-iconv/*.h
} | sha256sum | cut -c1-16)
prefix=$cache/prefix-$key

if [ -d "$prefix" ]; then
  echo "$prefix"
  exit 0
fi
if [ "$mode" = --check ]; then
  echo "windows-deps: no prefix for key $key in $cache" >&2
  exit 1
fi

work=$cache/build-$key
partial=$work/prefix
# What a stopped build of any key left behind.
rm -rf "$cache"/build-*
mkdir -p "$work" "$partial"/{bin,lib,include,share/licenses}
# The work folder's name changes with the key; relative paths let ccache reuse what an
# earlier key compiled, the prefix's own headers too, since the prefix is built inside
# it. Qt compiles with precompiled headers, which ccache takes only with this sloppiness.
export CCACHE_DIR=$cache/ccache CCACHE_BASEDIR=$work CCACHE_NOHASHDIR=true
export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
jobs=$(nproc)
cross=(x86_64-w64-mingw32-gcc-posix)
cmake_cross=(
  -G Ninja -DCMAKE_BUILD_TYPE=Release
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake"
  -DSK42_WINDOWS_PREFIX="$partial" -DCMAKE_INSTALL_PREFIX="$partial"
  -DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache
)
step() { echo "windows-deps: $* ($(date +%T))" >&2; }
# Runs a command with its output in the build's log, shown in part when it fails.
quietly() {
  "$@" >>"$work/build.log" 2>&1 || {
    echo "windows-deps: failed: $*" >&2
    tail -n 40 "$work/build.log" >&2
    exit 1
  }
}
licence() {
  local name=$1
  shift
  mkdir -p "$partial/share/licenses/$name"
  cp "$@" "$partial/share/licenses/$name/"
}

step "fetching ${sources[*]}"
(cd "$work" && quietly apt-get source -qq "${sources[@]}")

# SQLite's amalgamation is generated on the host (it needs tclsh), then compiled as
# one DLL; PROJ is its only user.
step "building SQLite"
sqlite_src=$(echo "$work"/sqlite3-*/)
mkdir -p "$work/sqlite-host"
(cd "$work/sqlite-host" && quietly "$sqlite_src/configure" && quietly make sqlite3.c)
quietly ccache "${cross[@]}" -O2 -shared -DSQLITE_THREADSAFE=1 -DSQLITE_ENABLE_RTREE=1 \
  "$work/sqlite-host/sqlite3.c" -o "$partial/bin/libsqlite3-0.dll" \
  -Wl,--out-implib,"$partial/lib/libsqlite3.dll.a"
cp "$work/sqlite-host/sqlite3.h" "$sqlite_src/src/sqlite3ext.h" "$partial/include/"
licence sqlite "$sqlite_src/LICENSE.md"

# Debian's security patches test "#if XML_DTD == 1", as the autotools build defines
# it; expat's CMake build defines it empty.
step "building expat"
expat_src=$(echo "$work"/expat-*/expat)
sed -i 's/^#cmakedefine XML_DTD$/#cmakedefine XML_DTD 1/' "$expat_src/expat_config.h.cmake"
quietly cmake -S "$expat_src" -B "$work/expat-build" "${cmake_cross[@]}" \
  -DEXPAT_BUILD_TOOLS=OFF -DEXPAT_BUILD_EXAMPLES=OFF -DEXPAT_BUILD_TESTS=OFF \
  -DEXPAT_BUILD_DOCS=OFF -DEXPAT_SHARED_LIBS=ON
quietly cmake --build "$work/expat-build" -j "$jobs"
quietly cmake --install "$work/expat-build"
licence expat "$expat_src/COPYING"

step "building pugixml"
pugixml_src=$(echo "$work"/pugixml-*/)
quietly cmake -S "$pugixml_src" -B "$work/pugixml-build" "${cmake_cross[@]}" \
  -DBUILD_SHARED_LIBS=ON -DPUGIXML_BUILD_TESTS=OFF
quietly cmake --build "$work/pugixml-build" -j "$jobs"
quietly cmake --install "$work/pugixml-build"
licence pugixml "$pugixml_src/LICENSE.md"

# Only the modules the programs and their tests use. Debian's tarball has no wintab
# headers, hence no tablet events; without OpenGL the Windows plug-in must not pick its
# GL at run time either (dynamicgl), or it does not compile.
step "building Qt base (most of an hour)"
qt_src=$(echo "$work"/qt6-base-*/)
quietly cmake -S "$qt_src" -B "$work/qt-build" "${cmake_cross[@]}" \
  -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
  -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF \
  -DFEATURE_tabletevent=OFF -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_opengl=OFF \
  -DFEATURE_dbus=OFF -DFEATURE_printsupport=OFF -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF \
  -DFEATURE_vulkan=OFF -DFEATURE_dynamicgl=OFF
quietly cmake --build "$work/qt-build" -j "$jobs"
quietly cmake --install "$work/qt-build"
# Qt's own licence and those of the third-party code inside its DLLs.
licence qt "$qt_src"/LICENSES/*.txt

# PROJ's build generates proj.db with the host's sqlite3; the one shipped is Debian's
# proj-data of the same version, as on Linux.
step "building PROJ"
proj_src=$(echo "$work"/proj-*/)
quietly cmake -S "$proj_src" -B "$work/proj-build" "${cmake_cross[@]}" \
  -DBUILD_SHARED_LIBS=ON -DBUILD_TESTING=OFF -DBUILD_APPS=OFF \
  -DENABLE_TIFF=OFF -DENABLE_CURL=OFF -DEXE_SQLITE3=/usr/bin/sqlite3 \
  -DSQLITE3_INCLUDE_DIR="$partial/include" -DSQLITE3_LIBRARY="$partial/lib/libsqlite3.dll.a"
quietly cmake --build "$work/proj-build" -j "$jobs"
quietly cmake --install "$work/proj-build"
proj_version=$(dpkg-query -W -f='${Version}' proj-data)
[ "${proj_version%%-*}" = "$(basename "$proj_src" | sed 's/^proj-//')" ] ||
  { echo "windows-deps: proj-data $proj_version is not PROJ $(basename "$proj_src")" >&2; exit 1; }
cp /usr/share/proj/proj.db "$partial/share/proj/proj.db"
licence proj "$proj_src/COPYING"

step "building GoogleTest"
quietly cmake -S /usr/src/googletest -B "$work/googletest-build" "${cmake_cross[@]}" \
  -DBUILD_SHARED_LIBS=OFF -DINSTALL_GTEST=ON
quietly cmake --build "$work/googletest-build" -j "$jobs"
quietly cmake --install "$work/googletest-build"

step "building GeographicLib"
geographiclib_src=$(echo "$work"/geographiclib-*/)
quietly cmake -S "$geographiclib_src" -B "$work/geographiclib-build" "${cmake_cross[@]}" \
  -DBUILD_SHARED_LIBS=ON -DBUILD_DOCUMENTATION=OFF -DBUILD_MANPAGES=OFF -DEXAMPLEDIR= \
  -DBINDIR= -DSBINDIR=
quietly cmake --build "$work/geographiclib-build" -j "$jobs"
quietly cmake --install "$work/geographiclib-build"

# After Qt, which would take this zlib for its own bundled one. Compiled as SQLite is,
# into the DLL's usual Windows name: Debian's repacked source has no win32 folder,
# whose resource file zlib's own CMake build needs.
step "building zlib"
zlib_src=$(echo "$work"/zlib-*/)
quietly "${cross[@]}" -O2 -shared "$zlib_src"/*.c -o "$partial/bin/zlib1.dll" \
  -Wl,--out-implib,"$partial/lib/libz.dll.a"
cp "$zlib_src/zlib.h" "$zlib_src/zconf.h" "$partial/include/"
licence zlib "$zlib_src/LICENSE"

# With its own minizip, MD5 and temporary files (tmpfileplus, in the user's temporary
# folder: Windows' tmpfile() writes to the drive's root); MinGW's C99 printf writes
# numbers' exponents with two digits, as glibc does on Linux, where msvcrt's has three.
# The workbook is opened with its UTF-8 name through Windows' wide calls, as in an MSVC
# build: for MinGW the source falls back on fopen, which takes the ANSI code page.
step "building libxlsxwriter"
xlsxwriter_src=$(echo "$work"/libxlsxwriter-*/)
sed -i '/^#ifdef __MINGW32__$/,/^#endif$/d' "$xlsxwriter_src"/src/{packager,utility}.c
perl -0pi -e 's/if\(MSVC\)(\s+list\(APPEND LXW_SOURCES third_party\/minizip\/iowin32\.c\))/if(WIN32)$1/' \
  "$xlsxwriter_src/CMakeLists.txt"
quietly cmake -S "$xlsxwriter_src" -B "$work/libxlsxwriter-build" "${cmake_cross[@]}" \
  -DBUILD_SHARED_LIBS=ON -DCMAKE_C_FLAGS=-D__USE_MINGW_ANSI_STDIO=1
quietly cmake --build "$work/libxlsxwriter-build" -j "$jobs"
quietly cmake --install "$work/libxlsxwriter-build"
licence libxlsxwriter "$xlsxwriter_src/License.txt"

# freexl (GDAL's XLS) with the iconv of scripts/windows-iconv over Windows' code pages:
# MinGW has none, and freexl only converts whole strings to UTF-8.
step "building freexl"
freexl_src=$(echo "$work"/freexl-*/)
mkdir -p "$work/freexl-build"
(cd "$work/freexl-build" && quietly "$freexl_src/configure" --host=x86_64-w64-mingw32 \
  CC="ccache ${cross[*]}" CFLAGS=-O2 CPPFLAGS="-I$root/scripts/windows-iconv" \
  --prefix="$partial" --disable-static --enable-shared \
  ac_cv_search_iconv="none required" ac_cv_search_locale_charset="none required")
quietly make -C "$work/freexl-build/src" -j "$jobs" install
quietly make -C "$work/freexl-build/headers" install
licence freexl "$freexl_src/COPYING"

# Only the vector drivers of the office and GIS formats (GPKG needs SQLITE's code);
# the raster drivers that GDAL cannot leave out (GTiff, HFA, MEM, VRT) with their
# internal libtiff, libgeotiff and json-c. No plug-ins are looked for at run time.
step "building GDAL"
gdal_src=$(echo "$work"/gdal-*/)
gdal_drivers=()
for driver in GPKG SQLITE SHAPE MITAB DXF XLSX XLS ODS GEOJSON FLATGEOBUF KML CSV GPX MEM VRT; do
  gdal_drivers+=(-DOGR_ENABLE_DRIVER_$driver=ON)
done
quietly cmake -S "$gdal_src" -B "$work/gdal-build" "${cmake_cross[@]}" \
  -DBUILD_SHARED_LIBS=ON -DBUILD_APPS=OFF -DBUILD_TESTING=OFF -DBUILD_PYTHON_BINDINGS=OFF \
  -DBUILD_JAVA_BINDINGS=OFF -DBUILD_CSHARP_BINDINGS=OFF -DENABLE_GNM=OFF \
  -DGDAL_USE_EXTERNAL_LIBS=OFF -DGDAL_USE_INTERNAL_LIBS=OFF -DGDAL_USE_TIFF_INTERNAL=ON \
  -DGDAL_USE_GEOTIFF_INTERNAL=ON -DGDAL_USE_JSONC_INTERNAL=ON \
  -DGDAL_USE_SQLITE3=ON -DGDAL_USE_EXPAT=ON -DGDAL_USE_ZLIB=ON -DGDAL_USE_FREEXL=ON \
  -DGDAL_BUILD_OPTIONAL_DRIVERS=OFF -DOGR_BUILD_OPTIONAL_DRIVERS=OFF "${gdal_drivers[@]}" \
  -DGDAL_ENABLE_PLUGINS=OFF -DGDAL_ENABLE_PLUGINS_NO_DEPS=OFF -DGDAL_AUTOLOAD_PLUGINS=OFF \
  -DSQLite3_INCLUDE_DIR="$partial/include" -DSQLite3_LIBRARY="$partial/lib/libsqlite3.dll.a"
quietly cmake --build "$work/gdal-build" -j "$jobs"
quietly cmake --install "$work/gdal-build"
licence gdal "$gdal_src/LICENSE.TXT"

mkdir -p "$partial/share/cmake" "$partial/share/eigen3"
cp -r /usr/include/CLI /usr/include/eigen3 /usr/include/boost "$partial/include/"
cp -r /usr/share/cmake/CLI11 "$partial/share/cmake/"
cp -r /usr/share/eigen3/cmake "$partial/share/eigen3/"
licence eigen /usr/share/doc/libeigen3-dev/copyright
licence boost /usr/share/doc/libboost-math-dev/copyright
# pkg-config files that name the prefix by their own place: the rename below moves it.
sed -i "s|$partial|\${pcfiledir}/../..|g" "$partial"/lib/pkgconfig/*.pc

# The mingw runtime DLLs that every program needs beside it.
for dll in libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll; do
  cp "$(x86_64-w64-mingw32-g++-posix -print-file-name="$dll")" "$partial/bin/"
done

mv "$partial" "$prefix"
rm -rf "$work"
step "done: $prefix"
echo "$prefix"
