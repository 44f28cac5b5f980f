#!/usr/bin/env bash
# Takes the screenshots of docs/screenshots: runs the real desktop program on
# a fresh runtime folder under a private Xvfb display, signs on as a tester
# would (xdotool), opens the BEPS 121 list window from the menu, and saves
# the screen there, on a detail window's addenda page, with a pending entry
# and in the raw view of the package.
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
# Three stored BEPS 121 messages for the list window, the second with the
# addenda of business type A109.
stored = [
    ("20130102090001", {"报文标识号": "2013010200000101", "付款人名称": "上海甲贸易有限公司", "收款人名称": "北京乙科技有限公司", "金额": "12500.00"}),
    ("20130102090002", {"报文标识号": "2013010200000102", "付款人名称": "杭州丙食品有限公司", "收款人名称": "南京丁物流有限公司", "金额": "860.50",
                        "业务类型编码": "A109", "A109票据号码": "20130088", "A109票据日期": "2013-01-02"}),
    ("20130102090003", {"报文标识号": "2013010200000103", "付款人名称": "苏州戊电子有限公司", "收款人名称": "广州己服装有限公司", "金额": "3000.00"}),
]
common = {"发起直接参与机构": "105290000011", "接收直接参与机构": "313290000017", "付款人开户行行号": "105290000011",
          "付款行行号": "105290000011", "收款行行号": "313290000017", "收款人开户行行号": "313290000017",
          "NPC处理状态": "PR02", "NPC处理码": "CB1I0000", "报文发送时间": "2013-01-02T09:00:00"}
rows = db.execute("select Tag, 要素名称, 默认值 from ibpsDetail where IbpsType = '121' and Kind = 0 order by 顺序").fetchall()
for seq, values in stored:
    values = dict(common, 明细标识号=values["报文标识号"], **values)
    for tag, name, default in rows:
        db.execute("insert into ibpsData (LocalName, ibpstype, Tag, 要素名称, SeqNo, 值) values ('SHA', '121', ?, ?, ?, ?)",
                   (tag, name, seq, values.get(name, default or "")))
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
echo "frame at $mx,$my" >&2
xdotool mousemove $((mx + 156)) $((my + 10)) click 1
sleep 0.4
xdotool key Down Right Return
sleep 1
xdotool mousemove $((mx + 218)) $((my + 10)) click 1
sleep 0.4
xdotool key Down Down Down
sleep 0.8
import -window root "$OUT/main-window.png"

# The 121 list window alone: close the menu, move the console aside.
xdotool key Escape Escape
xdotool windowmove "$console" 1500 0
sleep 0.5

click_in() { # window x y: a click at that place inside the window
  eval "$(xdotool getwindowgeometry --shell "$1")"
  xdotool mousemove $((X + $2)) $((Y + $3)) click 1
}
click_from_corner() { # window dx dy: a click that far left of and above its bottom-right corner
  eval "$(xdotool getwindowgeometry --shell "$1")"
  xdotool mousemove $((X + WIDTH - $2)) $((Y + HEIGHT - $3)) click 1
}

# The stored message of business type A109 (list row 3), 查看明细, and the
# addenda page "附加数据 A109".
click_in "$main" 130 121
sleep 0.4
click_in "$main" 635 40
detail=$(wait_for " - 明细")
sleep 0.8
click_in "$detail" 137 25
sleep 0.8
import -window root "$OUT/detail-addenda.png"
click_from_corner "$detail" 52 23 # 关闭
sleep 0.8

# ∨ moves it to the pending list (确定 in the detail window).
click_in "$main" 49 427
detail=$(wait_for " - 明细")
sleep 0.8
click_from_corner "$detail" 138 23 # 确定
sleep 1
import -window root "$OUT/list-window.png"

# 生成 builds the package and shows it in the raw view.
click_in "$main" 888 427
wait_for "报文预览-121" >/dev/null
sleep 1
import -window root "$OUT/raw-view.png"
echo "wrote sign-on, main-window, detail-addenda, list-window and raw-view in $OUT"
