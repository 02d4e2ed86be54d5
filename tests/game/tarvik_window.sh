#!/usr/bin/env bash
# Runs the game in a real window (inside xvfb-run), with SDL writing its audio to a file:
# pictures of the window on the menu and after a keypad key, then bullets are fired and the
# game is closed the way the window's close does it (SDL turns SIGTERM into the same quit);
# its exit status goes to status.txt.
# Usage: tarvik_window.sh PROGRAM OUTDIR
set -u
program=$1 out=$2
export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$out/audio.raw" HOME="$out" XDG_DATA_HOME="$out"
source "$(dirname "$0")/../support/window.sh"
open_window Tarvik "$program" "$out"
# The drawn cursor follows the pointer, which starts over the star: into the window's bottom-right corner.
xdotool mousemove --window "$wid" 799 799
# Whether the picture shows what is awaited: "menu", the white field's corner; "play", the yellow
# star in the middle and the black score under it.
shows() {
  python3 - "$1" "$2" <<'PY'
import struct, sys
data = open(sys.argv[1], "rb").read()
if len(data) < 100: sys.exit(1)
h = struct.unpack(">25I", data[:100])
size, order, bpp, line, ncolors = h[0], h[7], h[11], h[12], h[19]
def pixel(x, y):
    at = size + ncolors * 12 + y * line + x * bpp // 8
    return int.from_bytes(data[at:at + 4], "little" if order == 0 else "big") & 0xFFFFFF
if sys.argv[2] == "menu": sys.exit(0 if pixel(10, 10) == 0xFFFFFF else 1)
yellow = sum(1 for y in range(368, 432, 4) for x in range(368, 432, 4)
             if (pixel(x, y) >> 16) > 0xC0 and (pixel(x, y) >> 8 & 0xFF) > 0xA0 and (pixel(x, y) & 0xFF) < 0x80)
ink = sum(1 for y in range(434, 460) for x in range(368, 400)
          if all((pixel(x, y) >> shift & 0xFF) < 0x60 for shift in (16, 8, 0)))
sys.exit(0 if yellow > 50 and ink > 10 else 1)
PY
}
# Captures the window into $1 until it shows $2 (a loaded machine can take long over a frame).
capture() {
  for _ in $(seq 300); do
    xwd -id "$wid" -silent > "$1"
    shows "$1" "$2" && return
    sleep 0.2
  done
}
capture "$out/menu.xwd" menu
sleep 1
xwd -id "$wid" -silent > "$out/menu.xwd"
stat -c %s "$out/audio.raw" > "$out/audio-before.txt" 2>/dev/null || echo 0 > "$out/audio-before.txt"
# No window manager runs: give the window the keyboard, then press through XTEST.
xdotool windowfocus --sync "$wid" 2>/dev/null || xdotool windowfocus "$wid"
sleep 0.5
xdotool keydown KP_2
sleep 0.3
xdotool keyup KP_2
# The first picture of the play screen is kept: on a loaded machine a later one may come after the
# game has ended.
capture "$out/play.xwd" play
sleep 2
for key in KP_8 KP_6 KP_4 KP_2 KP_9; do
  xdotool keydown "$key"
  sleep 0.1
  xdotool keyup "$key"
  sleep 0.2
done
kill -TERM "$pid"
wait "$pid"
echo $? > "$out/status.txt"
exit 0
