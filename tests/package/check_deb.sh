#!/usr/bin/env bash
# Builds the Debian package from the build folder $1, installs it into an
# empty root and runs the installed programs; $2 is the build's own
# chengqiong-cli to compare with, $3 the project version.
set -euo pipefail
build=$1 built_cli=$2 version=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cpack --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 || { cat "$work/cpack.log"; exit 1; }
deb=$(echo "$work"/out/chengqiong_"$version"_*.deb)
[ -f "$deb" ] || { echo "no package in $work/out"; ls "$work/out"; exit 1; }

fail() { echo "FAIL: $*"; exit 1; }
[ "$(dpkg-deb -f "$deb" Package)" = chengqiong ] || fail "package name"
[ "$(dpkg-deb -f "$deb" Section)" = games ] || fail "section"
depends=$(dpkg-deb -f "$deb" Depends)
for need in libqt6core6 libqt6widgets6 libqt6sql6 libqt6sql6-sqlite qt6-qpa-plugins fonts-noto-cjk libpugixml1v5 \
            qt6-translations-l10n; do
  grep -Eq "(^|, )$need( |,|$)" <<<"$depends" || fail "Depends lacks $need: $depends"
done

# An empty root with only dpkg's database: the package's dependencies are
# not there, the programs find their libraries on this machine.
root=$work/root
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
touch "$root/var/lib/dpkg/status"
if [ "$(id -u)" -eq 0 ]; then
  dpkg --root="$root" --force-depends -i "$deb" >"$work/dpkg.log" 2>&1 || { cat "$work/dpkg.log"; exit 1; }
  listed=$(dpkg --root="$root" -L chengqiong)
else
  dpkg-deb -x "$deb" "$root" # dpkg --root needs root; unpacking shows the same files
  listed=$(dpkg-deb -c "$deb" | awk '{print substr($6, 2)}')
fi
for file in /usr/bin/chengqiong /usr/bin/chengqiong-cli \
            /usr/share/applications/cn.chengqiong.Chengqiong.desktop \
            /usr/share/metainfo/cn.chengqiong.Chengqiong.metainfo.xml \
            /usr/share/icons/hicolor/48x48/apps/chengqiong.png /usr/share/icons/hicolor/256x256/apps/chengqiong.png \
            /usr/share/man/man1/chengqiong.1.gz /usr/share/man/man1/chengqiong-cli.1.gz \
            /usr/share/man/zh_CN/man1/chengqiong.1.gz /usr/share/man/zh_CN/man1/chengqiong-cli.1.gz \
            /usr/share/doc/chengqiong/help/index.html; do
  grep -qx "$file" <<<"$listed" || fail "$file is not in the package"
  [ -f "$root$file" ] || fail "$file was not installed"
done

# Every picture the installed manual shows is installed beside it.
help=$root/usr/share/doc/chengqiong/help
pictures=$(grep -o '<img[^>]* src="[^"]*"' "$help/index.html" | sed 's/.* src="//; s/"$//')
[ -n "$pictures" ] || fail "the installed manual shows no picture"
for picture in $pictures; do
  [ -s "$help/$picture" ] || fail "the manual shows $picture, which is not installed"
done

cli=$root/usr/bin/chengqiong-cli
[ "$("$cli" --version)" = "chengqiong-cli (澄穹) $version" ] || fail "chengqiong-cli --version: $("$cli" --version)"
desktop=$(env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb "$root/usr/bin/chengqiong" --version)
[ "$desktop" = "chengqiong (澄穹) $version" ] || fail "chengqiong --version: $desktop"

# The installed program lays its own store down and reads the current draw
# from it, as the build's program does from a store of its own.
installed=$("$cli" --data-dir "$work/data" --porcelain current)
expected=$("$built_cli" --data-dir "$work/reference" --porcelain current)
[ -f "$work/data/chengqiong.db" ] || fail "no store laid down"
[ -n "$installed" ] && [ "$installed" = "$expected" ] || fail "current: '$installed', the build says '$expected'"
"$cli" --data-dir "$work/data" current
echo "installed $(basename "$deb") and ran it"
