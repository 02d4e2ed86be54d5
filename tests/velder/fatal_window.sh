#!/usr/bin/env bash
# Runs a program whose error reaches the top in a real window (inside xvfb-run) and writes its exit
# status to status.txt; what it printed is in stdout.txt. Where SDL can show its message box (it
# needs the X server's fonts), the box titled "Error" is closed as a user does, with Return, and
# box.txt says it was shown.
# Usage: fatal_window.sh PROGRAM OUTDIR
set -u
program=$1 out=$2
source "$(dirname "$0")/../support/window.sh"
"$program" > "$out/stdout.txt" 2>&1 &
pid=$!
for _ in $(seq 300); do
  kill -0 "$pid" 2>/dev/null || break
  box=$(window_named Error)
  if [ -n "$box" ]; then
    echo shown > "$out/box.txt"
    # No window manager runs: give the box the keyboard, then press through XTEST.
    xdotool windowfocus "$box" 2>/dev/null
    xdotool key Return
  fi
  sleep 0.2
done
if kill -0 "$pid" 2>/dev/null; then
  echo "the program did not end"
  kill "$pid"
fi
status=0
wait "$pid" || status=$?
echo "$status" > "$out/status.txt"
