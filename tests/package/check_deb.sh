#!/usr/bin/env bash
# Builds the Debian package from the build folder $1, installs it into an
# empty root and runs the installed programs, as an ordinary user where the
# test runs as root; $2 is the build's own chengqiong-cli to compare with, $3
# the project version.
set -euo pipefail
trap 'echo "FAIL: line $LINENO: $BASH_COMMAND (exit $?)"' ERR
build=$1 built_cli=$2 version=$3
# The installed files must be reachable by the ordinary user the programs run
# as below, whatever the caller's umask or a private TMPDIR.
umask 022
if [ "$(id -u)" -eq 0 ]; then
  work=$(mktemp -d /tmp/chengqiong-deb.XXXXXX)
else
  work=$(mktemp -d)
fi
trap 'rm -rf "$work"' EXIT

cpack --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 || { cat "$work/cpack.log"; exit 1; }
deb=$(echo "$work"/out/chengqiong_"$version"_*.deb)
[ -f "$deb" ] || { echo "no package in $work/out"; ls "$work/out"; exit 1; }

fail() { echo "FAIL: $*"; exit 1; }
[ "$(dpkg-deb -f "$deb" Package)" = chengqiong ] || fail "package name"
[ "$(dpkg-deb -f "$deb" Section)" = utils ] || fail "section"
[ "$(dpkg-deb -f "$deb" Recommends)" = qt6-wayland ] || fail "Recommends: $(dpkg-deb -f "$deb" Recommends)"
# The synopsis is said once: the long description does not begin with it.
synopsis=$(dpkg-deb -f "$deb" Description | sed -n 1p)
first=$(dpkg-deb -f "$deb" Description | sed -n '2{s/^ //;p}')
[ -n "$synopsis" ] && [ "$first" != "$synopsis" ] || fail "the description repeats its synopsis: $synopsis"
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
            /usr/share/doc/chengqiong/help/index.html \
            /usr/share/doc/chengqiong/copyright /usr/share/doc/chengqiong/changelog.gz; do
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

# The licence in Debian's machine-readable form, and the changelog of this
# version in Debian's.
doc=$root/usr/share/doc/chengqiong
head -n1 "$doc/copyright" | grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' \
  || fail "the copyright file is not machine-readable"
grep -qx 'License: GPL-3+' "$doc/copyright" || fail "the copyright file names no GPL-3+"
gzip -dc "$doc/changelog.gz" >"$work/changelog" || fail "changelog.gz is no gzip file"
[ "$(dpkg-parsechangelog -l "$work/changelog" -S Version)" = "$version" ] || fail "the changelog's newest entry is not $version"

# whatis and apropos read the NAME lines as written, in both languages.
man=$root/usr/share/man
mandb -q "$man" && mandb -q "$man/zh_CN"
expect_line() { grep -qxF "$2" <<<"$1" || fail "expected '$2' in: $1"; }
expect_line "$(LC_ALL=C.UTF-8 whatis -M "$man" chengqiong chengqiong-cli)" \
  "chengqiong (1)       - the 澄穹 双色球 analysis tool (desktop program)"
expect_line "$(LC_ALL=C.UTF-8 apropos -M "$man/zh_CN" 双色球)" "chengqiong-cli (1)   - 澄穹双色球分析的命令行程序"

cli=$root/usr/bin/chengqiong-cli
[ "$("$cli" --version)" = "chengqiong-cli (澄穹) $version" ] || fail "chengqiong-cli --version: $("$cli" --version)"
desktop=$(env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb "$root/usr/bin/chengqiong" --version)
[ "$desktop" = "chengqiong (澄穹) $version" ] || fail "chengqiong --version: $desktop"

# The installed programs as a user: nobody when the test runs as root, with
# a home of its own; its default data folder gets the store laid down, and the
# current draw read from it is the build's.
user=(env)
if [ "$(id -u)" -eq 0 ]; then
  user=(setpriv --reuid=nobody --regid=nogroup --clear-groups env)
  chmod 755 "$work"
fi
mkdir -m 700 "$work/home"
[ "$(id -u)" -eq 0 ] && chown nobody:nogroup "$work/home"
as_user() { "${user[@]}" -u XDG_DATA_HOME HOME="$work/home" "$@"; }
[ "$(as_user "$cli" --version)" = "chengqiong-cli (澄穹) $version" ] || fail "chengqiong-cli --version as a user"
installed=$(as_user "$cli" --porcelain current)
expected=$("$built_cli" --data-dir "$work/reference" --porcelain current)
[ -f "$work/home/.local/share/chengqiong/chengqiong/chengqiong.db" ] || fail "no store laid down in the user's home"
[ -n "$installed" ] && [ "$installed" = "$expected" ] || fail "current: '$installed', the build says '$expected'"
as_user "$cli" current

# Without a home, or outside a desktop: one line and exit status 1.
status=0
message=$("${user[@]}" HOME=/nonexistent "$cli" current 2>&1) || status=$?
[ "$status" -eq 1 ] && [ "$(wc -l <<<"$message")" -eq 1 ] || fail "HOME=/nonexistent: exit $status, '$message'"
status=0
message=$("${user[@]}" -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM HOME="$work/home" "$root/usr/bin/chengqiong" 2>&1) \
  || status=$?
[ "$status" -eq 1 ] && [ "$(wc -l <<<"$message")" -eq 1 ] && [[ $message == "chengqiong: no display can be reached"* ]] \
  || fail "chengqiong without a display: exit $status, '$message'"
echo "installed $(basename "$deb") and ran it"
