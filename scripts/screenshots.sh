#!/usr/bin/env bash
# Takes the screenshots of docs/screenshots: runs the real desktop program on
# a fresh runtime folder under a private Xvfb display, signs on as a tester
# would (xdotool), opens a menu and saves the screen.
#   scripts/screenshots.sh [BUILD_DIR]
# Needs xvfb, xdotool, imagemagick and fonts-wqy-microhei (scripts/setup.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD="${1:-$PWD/build}"
OUT="$PWD/docs/screenshots"
mkdir -p "$OUT"

work="$(mktemp -d)"
display=":$(( 100 + RANDOM % 400 ))"
xvfb="" app=""
cleanup() {
  [ -n "$app" ] && kill "$app" 2>/dev/null || true
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# A runtime folder of its own: database, configuration (server role) and
# receipt settings, with ports out of the way of anything running here.
"$BUILD/bin/quellmar-mkdb" "$work/quellmar.db" >/dev/null
printf '[PROGRAM]\r\nconfigini=1\r\nagentmode=1\r\nlocalcode=290000000000\r\nProfile=SHA\r\nqueuemgr=BATMAN\r\nqueuename=TestQueue\r\ndatabase=quellmar.db\r\n' >"$work/quellmar.ini"
cp scripts/businessset.default.ini "$work/businessset.ini"
python3 - "$work/quellmar.db" <<'PY'
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
db.execute("update serverinfo set serverip='127.0.0.1', serverport=47901, serverlistenport=47902, agentip='127.0.0.1', agentport=47903")
db.commit()
PY

Xvfb "$display" -screen 0 1366x900x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
sleep 1
export DISPLAY="$display"
unset QT_QPA_PLATFORM
"$BUILD/bin/quellmar" --config "$work/quellmar.ini" >"$work/stdout.txt" 2>&1 &
app=$!

wait_for() { # window name
  for _ in $(seq 1 100); do
    id=$(xdotool search --name "$1" 2>/dev/null | head -1 || true)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.2
  done
  echo "no window named $1" >&2
  return 1
}

entry=$(wait_for "用户登录")
console=$(wait_for "服务端监听连接")
main=$(xdotool search --name "^Quellmar$" | head -1)
# No window manager: place the console beside the frame's right edge.
xdotool windowmove "$console" 990 140
sleep 0.5
import -window root "$OUT/sign-on.png"

xdotool windowfocus --sync "$entry" || true
xdotool type --delay 40 admin
xdotool key Tab
xdotool type --delay 40 admin
xdotool key Return
sleep 1

# Tick "监听接受参与者" so the console shows its listening port.
xdotool mousemove 1018 223 click 1
sleep 1

# Open "小额来账" › "贷记" › 121 with the keyboard, then leave "清算来账" open.
eval "$(xdotool getwindowgeometry --shell "$main")"
mx=$X my=$Y
xdotool mousemove $((mx + 156)) $((my + 10)) click 1
sleep 0.4
xdotool key Down Right Return
sleep 1
xdotool mousemove $((mx + 218)) $((my + 10)) click 1
sleep 0.4
xdotool key Down Down Down
sleep 0.8
import -window root "$OUT/main-window.png"
echo "wrote $OUT/sign-on.png $OUT/main-window.png"
