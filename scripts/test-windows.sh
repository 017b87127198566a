#!/bin/sh
# Tries the Windows edition that scripts/build-windows.sh made, under Wine on
# this machine:
#   1. the test programs of the layers below the window (headless);
#   2. chengqiong-cli.exe: `current` on a fresh data folder with a Chinese
#      name (3494, the same bytes as on Linux), the shipped history against an
#      independent calculation, and generate/shrink/check/export rounds
#      against an independent implementation (tests/tools/*.py);
#   3. the installer: silent install, the installed chengqiong-cli.exe lays
#      down a store in the default data folder (%APPDATA%) and prints
#      `current`; the silent uninstall removes the programs and keeps the data
#      folder;
#   4. chengqiong.exe under Xvfb: a screenshot of the main window, and the
#      picture tool's main window, log view and 回测 window.
# Pictures go to $CQ_WINDOWS_OUT/pictures (default build/windows/pictures).
# Usage: scripts/test-windows.sh
set -eu

ROOT=$(CDPATH='' cd -- "$(dirname -- "$0")/.." && pwd)
OUT=${CQ_WINDOWS_OUT:-$ROOT/build/windows}
VERSION=$(sed -n 's/^project(chengqiong VERSION \([0-9.]*\).*/\1/p' "$ROOT/CMakeLists.txt")
STAGE=$OUT/chengqiong-$VERSION
BUILD=$OUT/build
PICTURES=$OUT/pictures
WORK=$OUT/test-work

say() { printf '== %s\n' "$*"; }
fail() { printf 'FAILED: %s\n' "$*" >&2; exit 1; }
as_root() { if [ "$(id -u)" = 0 ]; then "$@"; else sudo "$@"; fi; }
. "$ROOT/scripts/install-missing.sh"

[ -x "$STAGE/chengqiong-cli.exe" ] || fail "no $STAGE: run scripts/build-windows.sh first"

# --- Wine, Xvfb, a screenshot tool and a font with the Chinese texts --------
install_missing wine wine64 xvfb xauth imagemagick fonts-noto-cjk python3

# A Wine prefix of our own, laid down fresh: no Mono or Gecko asked for, no
# debug chatter.
export WINEPREFIX="$WORK/wine"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
export WINEARCH=win64
rm -rf "$WORK" && mkdir -p "$WORK" "$PICTURES"
say "Wine prefix $WINEPREFIX"
wineboot --init >/dev/null 2>&1
wineserver -w
WIN_STAGE=$(winepath -w "$STAGE")
# The test programs and the picture tool find Qt and the MinGW runtime in the
# gathered folder (WINEPATH), and its plugins through a qt.conf beside them
# (Wine does not pass QT_* variables on).
export WINEPATH="$WIN_STAGE"
QT_PREFIX=$(printf '%s' "$WIN_STAGE" | tr '\134' /)
for d in "$BUILD"/tests/* "$BUILD/tools/screens"; do
  if [ -d "$d" ]; then
    printf '[Paths]\r\nPrefix = %s\r\nPlugins = plugins\r\nTranslations = translations\r\n' "$QT_PREFIX" >"$d/qt.conf"
  fi
done

# --- 1. The layers' test programs ------------------------------------------
for t in core/test_core help/test_help store/test_store history/test_history analysis/test_analysis log/test_log; do
  say "tests: ${t#*/}.exe"
  # Run from a folder of the Z: drive, so the test data's paths resolve.
  (cd "$ROOT" && wine "$BUILD/tests/$t.exe" --gtest_brief=1) >"$WORK/${t#*/}.log" 2>&1 ||
    { tail -n 40 "$WORK/${t#*/}.log"; fail "${t#*/}.exe"; }
  tail -n 1 "$WORK/${t#*/}.log"
done

# --- 2. chengqiong-cli.exe -------------------------------------------------
CLI="$STAGE/chengqiong-cli.exe"
cat >"$WORK/cli" <<EOF
#!/bin/sh
exec wine "$CLI" "\$@"
EOF
chmod +x "$WORK/cli"

say "cli: current on a fresh folder with a Chinese name"
DATA="$WORK/数据 文件夹/澄穹"
"$WORK/cli" --porcelain --data-dir "$(winepath -w "$DATA")" current >"$WORK/current.out"
printf '3494\n' | cmp -s - "$WORK/current.out" || { od -c "$WORK/current.out" | head; fail "current: not the bytes 3494\\n"; }
[ -f "$DATA/chengqiong.db" ] || fail "no store laid down in $DATA"
echo "3494, byte for byte"

say "cli: the shipped history against an independent calculation"
python3 "$ROOT/tests/tools/check_history.py" "$WORK/cli" "$ROOT/tests/data/ssq-history.csv"

say "cli: generate, shrink, check and export against an independent implementation"
python3 "$ROOT/tests/tools/check_engine.py" "$WORK/cli"

# --- 3. The installer --------------------------------------------------------
say "installer: silent install"
wine "$OUT/chengqiong-$VERSION-setup.exe" /S
wineserver -w
PROGRAM_FILES=$(winepath -u 'C:\Program Files')
INSTALLED="$PROGRAM_FILES/澄穹"
for f in chengqiong.exe chengqiong-cli.exe uninstall.exe qt.conf plugins/platforms/qwindows.dll \
  plugins/sqldrivers/qsqlite.dll translations/qtbase_zh_CN.qm help/index.html; do
  [ -f "$INSTALLED/$f" ] || fail "not installed: $f"
done
START_MENU=$(winepath -u 'C:\ProgramData\Microsoft\Windows\Start Menu\Programs')
[ -f "$START_MENU/澄穹/澄穹.lnk" ] || fail "no Start-menu entry"
[ -f "$(winepath -u 'C:\users\Public\Desktop')/澄穹.lnk" ] || fail "no desktop shortcut"
installed_current=$(wine "$INSTALLED/chengqiong-cli.exe" --porcelain current)
[ "$installed_current" = 3494 ] || fail "installed cli printed '$installed_current'"
APPDATA_DIR=$(winepath -u "$(wine cmd /c echo %APPDATA% | tr -d '\r')")
[ -f "$APPDATA_DIR/chengqiong/chengqiong/chengqiong.db" ] ||
  fail "no store in the default data folder under $APPDATA_DIR"
echo "installed; current $installed_current; store in $APPDATA_DIR/chengqiong/chengqiong"

say "installer: silent uninstall"
wine "$INSTALLED/uninstall.exe" /S
wineserver -w
[ ! -e "$INSTALLED/chengqiong.exe" ] || fail "uninstall left chengqiong.exe"
[ ! -e "$START_MENU/澄穹" ] || fail "uninstall left the Start-menu entry"
[ ! -e "$(winepath -u 'C:\users\Public\Desktop')/澄穹.lnk" ] || fail "uninstall left the desktop shortcut"
[ -f "$APPDATA_DIR/chengqiong/chengqiong/chengqiong.db" ] || fail "uninstall removed the data folder"
echo "programs removed, data folder kept"

# --- 4. The windows under Xvfb ---------------------------------------------
say "chengqiong.exe under Xvfb"
Xvfb :57 -screen 0 1600x1000x24 -nolisten tcp >/dev/null 2>&1 &
XVFB=$!
trap 'kill $XVFB 2>/dev/null || true' EXIT
export DISPLAY=:57
sleep 2
wine "$STAGE/chengqiong.exe" --offline --data-dir "$(winepath -w "$WORK/桌面数据")" >"$WORK/desktop.log" 2>&1 &
DESKTOP=$!
# The main window is up once the store is laid down and the window drawn.
for _ in $(seq 1 60); do
  sleep 2
  [ -f "$WORK/桌面数据/chengqiong.db" ] && break
done
sleep 8
import -display :57 -window root "$PICTURES/wine-chengqiong.png"
# Wine keeps a crashed program up behind its crash dialog, so the log tells.
if grep -q 'Unhandled' "$WORK/desktop.log"; then
  cat "$WORK/desktop.log"
  fail "chengqiong.exe crashed"
fi
kill "$DESKTOP" 2>/dev/null || true
wineserver -k || true
echo "$PICTURES/wine-chengqiong.png"

say "picture tool: main window, log view, 回测 window"
wine "$BUILD/tools/screens/main_screens.exe" "$(winepath -w "$PICTURES")" >"$WORK/screens.log" 2>&1 ||
  { cat "$WORK/screens.log"; fail "main_screens.exe"; }
wineserver -w
for p in main-history main-log backtest-window; do
  [ -s "$PICTURES/$p.png" ] || fail "no picture $p.png"
  [ "$(identify -format '%[fx:maxima]' "$PICTURES/$p.png")" != 0 ] || fail "picture $p.png is black"
  echo "$PICTURES/$p.png"
done
say "all passed"
