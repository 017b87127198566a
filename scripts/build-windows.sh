#!/bin/sh
# The Windows edition of 澄穹, built on this Debian machine with nothing from
# outside the Debian archive:
#   - the MinGW-w64 cross compiler (g++-mingw-w64-x86-64-posix);
#   - Qt for Windows, built once from Debian's own qt6-base source package
#     (deb-src of the archive apt already uses) with the host tools of
#     qt6-base-dev-tools; SQLite for it from Debian's sqlite3 source;
#   - pugixml and GoogleTest from Debian's sources, cross-built;
#   - NSIS (nsis) for the installer.
# Qt, SQLite, pugixml and GoogleTest are built into a cache outside the
# repository and reused on later runs: $CQ_WINDOWS_CACHE, by default
# /var/cache/chengqiong-windows. The first Qt build takes about an hour and a
# half of two cores.
#
# Writes into $CQ_WINDOWS_OUT (default build/windows):
#   chengqiong-VERSION/                 the programs with what they load
#   chengqiong-VERSION-setup.exe        the installer (Chinese)
#   chengqiong-VERSION-portable.zip     the same folder, zipped
#   build/                              the cross build, test programs included
#
# Usage: scripts/build-windows.sh [STEP…]   (as root, or with sudo for apt)
# STEP, to redo a part: packages qt deps programs gather package (all by default).
set -eu

ROOT=$(CDPATH='' cd -- "$(dirname -- "$0")/.." && pwd)
CACHE=${CQ_WINDOWS_CACHE:-/var/cache/chengqiong-windows}
OUT=${CQ_WINDOWS_OUT:-$ROOT/build/windows}
JOBS=${CQ_WINDOWS_JOBS:-2}
TRIPLE=x86_64-w64-mingw32
TOOLCHAIN=$ROOT/cmake/mingw-w64-x86_64.cmake
VERSION=$(sed -n 's/^project(chengqiong VERSION \([0-9.]*\).*/\1/p' "$ROOT/CMakeLists.txt")
QT=$CACHE/qt
DEPS=$CACHE/deps
SQLITE=$CACHE/sqlite
HOST_CMAKE=/usr/lib/$(gcc -dumpmachine 2>/dev/null || echo x86_64-linux-gnu)/cmake
# The Qt build runs on idle CPU only, so that a shared machine stays usable.
SLOW="nice -n 19 ionice -c3"

say() { printf '== %s\n' "$*"; }
as_root() { if [ "$(id -u)" = 0 ]; then "$@"; else sudo "$@"; fi; }
. "$ROOT/scripts/install-missing.sh"

# --- What the build needs from apt -----------------------------------------
BUILD_PACKAGES="g++-mingw-w64-x86-64-posix cmake ninja-build gcc make tcl xz-utils dpkg-dev
  qt6-base-dev qt6-base-dev-tools qt6-translations-l10n googletest imagemagick nsis zip"

# A deb-src entry for each archive apt already uses, when there is none.
add_source_entries() {
  if apt-cache showsrc qt6-base 2>/dev/null | grep -q '^Package: qt6-base'; then
    return
  fi
  say "adding deb-src entries for the archives apt already uses"
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    case $f in */chengqiong-src-*) continue ;; esac
    sed -n '/^Types:.*\bdeb\b/,/^$/p' "$f" | sed 's/^Types:.*/Types: deb-src/' |
      as_root tee "/etc/apt/sources.list.d/chengqiong-src-$(basename "$f")" >/dev/null
  done
  if [ -f /etc/apt/sources.list ]; then
    sed -n 's/^deb \(.*\)/deb-src \1/p' /etc/apt/sources.list |
      as_root tee /etc/apt/sources.list.d/chengqiong-src.list >/dev/null
  fi
  as_root apt-get update -q
}

install_packages() {
  # shellcheck disable=SC2086
  install_missing $BUILD_PACKAGES
  add_source_entries
}

# Each step keeps its variables to itself (local): a step that runs first on an
# empty cache must not hand its folders to the next.

# Unpacks Debian's source of a package into $CACHE/src once; prints its folder.
debian_source() { # package pattern-of-unpacked-folder
  mkdir -p "$CACHE/src"
  (
    cd "$CACHE/src"
    # shellcheck disable=SC2086
    if ! ls -d $2 >/dev/null 2>&1; then
      apt-get source --download-only "$1" >&2
      for t in "$1"_*.orig.tar.*; do tar xf "$t"; done
    fi
  )
  # shellcheck disable=SC2086,SC2012
  (cd "$CACHE/src" && ls -d $2 | head -n 1 | sed "s|^|$CACHE/src/|")
}

# --- SQLite for Windows: the amalgamation from Debian's sqlite3 source ------
build_sqlite() {
  [ -f "$SQLITE/lib/libsqlite3.a" ] && return
  say "SQLite for Windows"
  local src
  src=$(debian_source sqlite3 'sqlite3-[0-9]*')
  rm -rf "$CACHE/sqlite-amalg" && mkdir -p "$CACHE/sqlite-amalg" "$SQLITE/include" "$SQLITE/lib"
  (cd "$CACHE/sqlite-amalg" && "$src/configure" >/dev/null && make sqlite3.c >make.log 2>&1)
  $TRIPLE-gcc-posix -O2 -DSQLITE_THREADSAFE=1 -DSQLITE_ENABLE_COLUMN_METADATA -DSQLITE_ENABLE_FTS5 -DSQLITE_ENABLE_JSON1 -DSQLITE_ENABLE_RTREE \
    -c "$CACHE/sqlite-amalg/sqlite3.c" -o "$SQLITE/sqlite3.o"
  $TRIPLE-ar rcs "$SQLITE/lib/libsqlite3.a" "$SQLITE/sqlite3.o"
  cp "$CACHE/sqlite-amalg/sqlite3.h" "$CACHE/sqlite-amalg/sqlite3ext.h" "$SQLITE/include/" 2>/dev/null ||
    cp "$CACHE/sqlite-amalg/sqlite3.h" "$SQLITE/include/"
}

# --- Qt for Windows, once ---------------------------------------------------
# The Debian tarball leaves out the Wintab header (tablet events off) and
# Qt's own SQLite (Debian's is used); with OpenGL off the Windows platform
# plugin of 6.4.2 does not compile, so desktop OpenGL stays on.
qt_options() {
  cat <<EOF
-DCMAKE_TOOLCHAIN_FILE=$TOOLCHAIN
-DCMAKE_BUILD_TYPE=Release
-DCMAKE_INSTALL_PREFIX=$QT
-DCMAKE_FIND_ROOT_PATH=/usr/$TRIPLE;$SQLITE;$QT
-DQT_HOST_PATH=/usr
-DQT_HOST_PATH_CMAKE_DIR=$HOST_CMAKE
-DQT_BUILD_EXAMPLES=OFF
-DQT_BUILD_TESTS=OFF
-DBUILD_SHARED_LIBS=ON
-DFEATURE_tabletevent=OFF
-DFEATURE_opengl_desktop=ON
-DFEATURE_dbus=OFF
-DFEATURE_system_sqlite=ON
-DFEATURE_sql_sqlite=ON
-DFEATURE_sql_odbc=OFF
-DFEATURE_sql_psql=OFF
-DFEATURE_sql_mysql=OFF
-DSQLite3_INCLUDE_DIR=$SQLITE/include
-DSQLite3_LIBRARY=$SQLITE/lib/libsqlite3.a
-DFEATURE_schannel=ON
-DFEATURE_openssl=OFF
-DFEATURE_system_zlib=OFF
-DFEATURE_system_pcre2=OFF
-DFEATURE_system_harfbuzz=OFF
-DFEATURE_system_freetype=OFF
-DFEATURE_system_png=OFF
-DFEATURE_system_jpeg=OFF
-DFEATURE_system_doubleconversion=OFF
-DFEATURE_zstd=OFF
-DFEATURE_icu=OFF
-DFEATURE_brotli=OFF
-DFEATURE_gssapi=OFF
-DFEATURE_sql=ON
-DFEATURE_printsupport=ON
-DFEATURE_concurrent=ON
-DFEATURE_testlib=ON
-DFEATURE_xml=ON
EOF
}

build_qt() {
  local src signature started
  src=$(debian_source qt6-base 'qtbase-everywhere-src-*')
  # What was built, by what: a changed option or compiler builds Qt anew.
  signature="$(basename "$src") gcc-$($TRIPLE-g++-posix -dumpversion) $(qt_options | grep -v TOOLCHAIN | tr '\n' ' ')"
  if [ -f "$QT/chengqiong-qt.stamp" ] && [ "$(cat "$QT/chengqiong-qt.stamp")" = "$signature" ]; then
    say "Qt for Windows: cached in $QT"
    return
  fi
  build_sqlite
  say "Qt for Windows from $(basename "$src") (the first time takes about an hour and a half; log: $CACHE/qt-build.log)"
  started=$(date +%s)
  rm -rf "$QT"
  # A build stopped half way (a closed session, a reboot) goes on where it
  # stopped when it was configured the same way; anything else starts anew.
  if [ -f "$CACHE/qt-build/build.ninja" ] &&
    [ "$(cat "$CACHE/qt-build/chengqiong-qt.signature" 2>/dev/null)" = "$signature" ]; then
    say "Qt for Windows: going on with the build in $CACHE/qt-build"
  else
    rm -rf "$CACHE/qt-build"
    : >"$CACHE/qt-build.log"
    (
      set -f
      IFS='
'
      # shellcheck disable=SC2046
      set -- $(qt_options)
      IFS=' '
      $SLOW cmake -S "$src" -B "$CACHE/qt-build" -G Ninja "$@"
    ) >"$CACHE/qt-configure.log" 2>&1 || { tail -n 40 "$CACHE/qt-configure.log"; exit 1; }
    printf '%s\n' "$signature" >"$CACHE/qt-build/chengqiong-qt.signature"
  fi
  $SLOW cmake --build "$CACHE/qt-build" --parallel "$JOBS" >>"$CACHE/qt-build.log" 2>&1 ||
    { tail -n 40 "$CACHE/qt-build.log"; exit 1; }
  $SLOW cmake --install "$CACHE/qt-build" >>"$CACHE/qt-build.log" 2>&1
  printf '%s\n' "$signature" >"$QT/chengqiong-qt.stamp"
  say "Qt for Windows built in $(($(date +%s) - started)) s"
}

# --- pugixml and GoogleTest for Windows, from Debian's sources ---------------
build_deps() {
  local stamp pugi pair src name
  stamp="$DEPS/chengqiong-deps.stamp"
  [ -f "$stamp" ] && return
  say "pugixml and GoogleTest for Windows"
  pugi=$(debian_source pugixml 'pugixml-[0-9]*')
  for pair in "$pugi:pugixml" "/usr/src/googletest:googletest"; do
    src=${pair%%:*} name=${pair#*:}
    rm -rf "$CACHE/$name-build"
    cmake -S "$src" -B "$CACHE/$name-build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$TOOLCHAIN" \
      -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$DEPS" -DBUILD_SHARED_LIBS=OFF \
      -DBUILD_GMOCK=OFF -DINSTALL_GTEST=ON >/dev/null
    cmake --build "$CACHE/$name-build" --parallel "$JOBS" >/dev/null
    cmake --install "$CACHE/$name-build" >/dev/null
  done
  touch "$stamp"
}

# --- The programs and the layers' test programs -----------------------------
build_programs() {
  say "chengqiong.exe, chengqiong-cli.exe and the test programs"
  mkdir -p "$OUT"
  # The programs' icon, from the shipped pictures.
  convert "$ROOT/resources/icons/chengqiong-256.png" -define icon:auto-resize=256,128,64,48,32,16 "$OUT/chengqiong.ico"
  cmake -S "$ROOT" -B "$OUT/build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$TOOLCHAIN" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_FIND_ROOT_PATH="/usr/$TRIPLE;$QT;$DEPS" -DCMAKE_PREFIX_PATH="$QT;$DEPS" -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR="$HOST_CMAKE" \
    -DCQ_WINDOWS_ICON="$OUT/chengqiong.ico" >"$OUT/configure.log" 2>&1 || { tail -n 40 "$OUT/configure.log"; exit 1; }
  cmake --build "$OUT/build" --parallel "$JOBS" --target chengqiong chengqiong-cli \
    test_core test_store test_history test_analysis test_log test_help main_screens
}

# --- What the programs load, gathered beside them ---------------------------
gather() {
  local dir m p gcc_dir
  dir=$OUT/chengqiong-$VERSION
  say "gathering $dir"
  rm -rf "$dir" && mkdir -p "$dir"
  cp "$OUT/build/app/desktop/chengqiong.exe" "$OUT/build/app/cli/chengqiong-cli.exe" "$dir/"
  $TRIPLE-strip "$dir/chengqiong.exe" "$dir/chengqiong-cli.exe"
  for m in Core Gui Widgets Network Sql PrintSupport; do cp "$QT/bin/Qt6$m.dll" "$dir/"; done
  for p in platforms/qwindows styles/qwindowsvistastyle sqldrivers/qsqlite tls/qschannelbackend \
    tls/qcertonlybackend imageformats/qgif imageformats/qico imageformats/qjpeg; do
    mkdir -p "$dir/plugins/${p%/*}" && cp "$QT/plugins/$p.dll" "$dir/plugins/${p%/*}/"
  done
  gcc_dir=$(dirname "$($TRIPLE-g++-posix -print-libgcc-file-name)")
  cp "$gcc_dir/libgcc_s_seh-1.dll" "$gcc_dir/libstdc++-6.dll" "/usr/$TRIPLE/lib/libwinpthread-1.dll" "$dir/"
  # Qt's Chinese texts (是/否/确定/取消) and where Qt finds them and its plugins.
  mkdir -p "$dir/translations"
  cp /usr/share/qt6/translations/qtbase_zh_CN.qm "$dir/translations/"
  printf '[Paths]\r\nPrefix = .\r\nPlugins = plugins\r\nTranslations = translations\r\n' >"$dir/qt.conf"
  # The player's guide and the licence.
  cp -r "$ROOT/resources/help" "$dir/help"
  cp "$ROOT/LICENSE" "$dir/LICENSE.txt"
  cp "$OUT/chengqiong.ico" "$dir/"
}

package() {
  local dir
  dir=$OUT/chengqiong-$VERSION
  say "installer and portable zip"
  makensis -V2 -INPUTCHARSET UTF8 -DVERSION="$VERSION" -DSOURCE="$dir" \
    -DOUTFILE="$OUT/chengqiong-$VERSION-setup.exe" "$ROOT/packaging/windows/chengqiong.nsi"
  rm -f "$OUT/chengqiong-$VERSION-portable.zip"
  (cd "$OUT" && zip -qr9 "chengqiong-$VERSION-portable.zip" "chengqiong-$VERSION")
  ls -l "$OUT/chengqiong-$VERSION-setup.exe" "$OUT/chengqiong-$VERSION-portable.zip"
}

started=$(date +%s)
[ $# -gt 0 ] || set -- packages qt deps programs gather package
for step in "$@"; do
  case $step in
    packages) install_packages ;;
    qt) build_qt ;;
    deps) build_deps ;;
    programs) build_programs ;;
    gather) gather ;;
    package) package ;;
    *) echo "unknown step $step" >&2; exit 2 ;;
  esac
done
say "done in $(($(date +%s) - started)) s"
