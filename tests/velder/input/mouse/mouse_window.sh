#!/usr/bin/env bash
# Drives the mouse program's window through XTEST: moves, the three buttons, the wheel, a picture
# of the window with the drawn cursor, a resize, and a move out of the window with the right
# button held. The program's output goes to OUTDIR/stdout.txt.
# Usage: mouse_window.sh PROGRAM OUTDIR
set -u
program=$1 out=$2
"$program" > "$out/stdout.txt" 2>&1 &
pid=$!
wid=""
for _ in $(seq 150); do
  wid=$(xdotool search --name '^Mouse$' 2>/dev/null | head -n 1)
  [ -n "$wid" ] && break
  sleep 0.2
done
[ -z "$wid" ] && { echo "no window"; kill "$pid"; exit 1; }
sleep 1
step() { "$@"; sleep 0.3; }
step xdotool mousemove --window "$wid" 100 80
step xdotool mousemove --window "$wid" 120 90
for button in 1 2 3; do
  step xdotool mousedown "$button"
  step xdotool mouseup "$button"
done
step xdotool click 4
step xdotool click 5
xwd -id "$wid" -silent > "$out/cursor.xwd"
step xdotool windowsize "$wid" 400 300
sleep 0.5
step xdotool mousemove --window "$wid" 200 100
step xdotool mousedown 3
step xdotool mousemove 1000 800
sleep 0.3
kill -TERM "$pid"
wait "$pid"
exit 0
