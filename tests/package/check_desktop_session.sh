#!/usr/bin/env bash
# Starts the desktop program $1 on a real display and waits until its window
# is up (the backup it writes then has appeared in its fresh data folder).
#   x        under Xvfb: every top-level window it shows carries the program's
#            icon and the window class the desktop entry $2 names
#            (StartupWMClass), so the desktop matches the window to its entry.
#   wayland  under weston's headless back end with no X display at all: the
#            program chooses Qt's Wayland platform and starts.
set -euo pipefail
program=$1 entry=$2 mode=$3
work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; [ -s "$work/err" ] && { echo "the program said:"; cat "$work/err"; }; exit 1; }

# Waits up to a minute for the file $1, while the process $2 runs.
await() {
  for _ in $(seq 120); do
    [ -e "$1" ] && return 0
    kill -0 "$2" 2>/dev/null || return 1
    sleep 0.5
  done
  return 1
}

# The program in the environment "$@" (env's -u options first, then NAME=value).
start_program() {
  env -u QT_QPA_PLATFORM "$@" HOME="$work/home" "$program" --offline --data-dir "$work/data" \
    >"$work/out" 2>"$work/err" &
  pids+=($!)
  await "$work/data/chengqiong.db.bak" "${pids[-1]}" || fail "the window did not come up within a minute"
}
mkdir -m 700 "$work/home" "$work/runtime"

case $mode in
x)
  # -noreset: the program's own check of the display is its first client;
  # without it the server resets (and compiles its keymap again) the moment
  # that check lets go, just as the program connects for real, and a busy
  # machine stretches that moment. The number comes from the server itself
  # once it listens (a server started so makes no lock file: none is looked for).
  Xvfb -displayfd 3 -noreset -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
  xvfb=$!
  pids+=($xvfb)
  for _ in $(seq 300); do grep -q '^[0-9][0-9]*$' "$work/display" 2>/dev/null && break; sleep 0.1; done
  grep -q '^[0-9][0-9]*$' "$work/display" || { cat "$work/xvfb.log"; fail "Xvfb did not start"; }
  export DISPLAY=:$(head -n1 "$work/display")
  # The display answers before the program is started, and it is ours.
  for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
  kill -0 "$xvfb" 2>/dev/null || { cat "$work/xvfb.log"; fail "Xvfb ended"; }
  xdpyinfo >/dev/null 2>&1 || { cat "$work/xvfb.log"; fail "display $DISPLAY does not answer"; }
  start_program -u WAYLAND_DISPLAY XDG_RUNTIME_DIR="$work/runtime"
  kill -0 "$xvfb" 2>/dev/null || { cat "$work/xvfb.log"; fail "Xvfb ended while the program started"; }

  class=$(sed -n 's/^StartupWMClass=//p' "$entry")
  [ -n "$class" ] || fail "$entry names no StartupWMClass"
  shown=0
  for window in $(xwininfo -root -children | awk '$1 ~ /^0x/ {print $1}'); do
    xwininfo -id "$window" | grep 'Map State: IsViewable' >/dev/null || continue
    shown=$((shown + 1))
    name=$(xwininfo -id "$window" | sed -n 's/^xwininfo: Window id: [^ ]* //p')
    wm_class=$(xprop -id "$window" -notype WM_CLASS)
    [ "$wm_class" = "WM_CLASS = \"$class\", \"$class\"" ] || fail "window $name: $wm_class, the entry says $class"
    xprop -id "$window" -notype -len 8 _NET_WM_ICON | grep '_NET_WM_ICON = ' >/dev/null || fail "window $name has no icon"
  done
  [ "$shown" -gt 0 ] || fail "no window shown"
  echo "$shown windows, each with the icon and the class $class"
  ;;
wayland)
  XDG_RUNTIME_DIR="$work/runtime" weston --backend=headless-backend.so --socket=wayland-cq --idle-time=0 \
    --no-config >"$work/weston.log" 2>&1 &
  pids+=($!)
  await "$work/runtime/wayland-cq" "${pids[-1]}" || { cat "$work/weston.log"; fail "weston did not start"; }
  start_program -u DISPLAY XDG_RUNTIME_DIR="$work/runtime" WAYLAND_DISPLAY=wayland-cq
  echo "the window is up on weston's headless Wayland display"
  ;;
*)
  fail "mode x or wayland, not $mode"
  ;;
esac
