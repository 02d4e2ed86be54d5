#!/usr/bin/env bash
# Runs the game in a real window (inside xvfb-run), with SDL writing its audio to a file:
# pictures of the window on the menu and after a keypad key, then bullets are fired and the
# game is closed the way the window's close does it (SDL turns SIGTERM into the same quit);
# its exit status goes to status.txt.
# Usage: tarvik_window.sh PROGRAM OUTDIR
set -u
program=$1 out=$2
export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$out/audio.raw" HOME="$out" XDG_DATA_HOME="$out"
"$program" > "$out/stdout.txt" 2>&1 &
pid=$!
wid=""
for _ in $(seq 150); do
  wid=$(xdotool search --name '^Tarvik$' 2>/dev/null | head -n 1)
  [ -n "$wid" ] && break
  sleep 0.2
done
[ -z "$wid" ] && { echo "no window"; kill "$pid"; exit 1; }
# The drawn cursor follows the pointer, which starts over the star: into the window's bottom-right corner.
xdotool mousemove --window "$wid" 799 799
sleep 3
xwd -id "$wid" -silent > "$out/menu.xwd"
stat -c %s "$out/audio.raw" > "$out/audio-before.txt" 2>/dev/null || echo 0 > "$out/audio-before.txt"
# No window manager runs: give the window the keyboard, then press through XTEST.
xdotool windowfocus --sync "$wid" 2>/dev/null || xdotool windowfocus "$wid"
sleep 0.5
xdotool keydown KP_2
sleep 0.3
xdotool keyup KP_2
sleep 4
xwd -id "$wid" -silent > "$out/play.xwd"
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
