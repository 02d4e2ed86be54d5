#!/usr/bin/env bash
# Drives the mouse program's window through XTEST: moves, the three buttons, the wheel, a picture
# of the window with the drawn cursor, a resize, and a move out of the window with the right
# button held. The program's output goes to OUTDIR/stdout.txt.
# Usage: mouse_window.sh PROGRAM OUTDIR
set -u
program=$1 out=$2
source "$(dirname "$0")/../../../support/window.sh"
open_window Mouse "$program" "$out"
# Waits until the program has printed LINE COUNT times (a loaded machine can take long over a frame).
await() {
  for _ in $(seq 300); do
    [ "$(grep -cx "$1" "$out/stdout.txt")" -ge "$2" ] && return
    sleep 0.1
  done
}
xdotool mousemove --window "$wid" 100 80
await "pos 100 80" 1
xdotool mousemove --window "$wid" 120 90
await "pos 120 90" 1
for button in 1 2 3; do
  name=$(echo "L M R" | cut -d' ' -f$button)
  xdotool mousedown "$button"
  await "down $name" 1
  xdotool mouseup "$button"
  await "up $name" 1
done
xdotool click 4
await "wheel 1" 1
xdotool click 5
await "wheel -1" 1
sleep 0.5
xwd -id "$wid" -silent > "$out/cursor.xwd"
xdotool windowsize "$wid" 400 300
sleep 1
xdotool mousemove --window "$wid" 200 100
await "pos 100 50" 1
xdotool mousedown 3
await "down R" 2
xdotool mousemove 1000 800
await "up R" 2
kill -TERM "$pid"
wait "$pid"
exit 0
