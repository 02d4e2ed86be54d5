# Sourced by the window scripts. open_window TITLE PROGRAM OUTDIR starts PROGRAM, its output in
# OUTDIR/stdout.txt, and waits for its window; sets pid and wid, or stops the script when no
# window shows.
open_window() {
  local title=$1 program=$2 out=$3
  "$program" > "$out/stdout.txt" 2>&1 &
  pid=$!
  wid=""
  for _ in $(seq 150); do
    wid=$(xdotool search --name "^$title\$" 2>/dev/null | head -n 1)
    [ -n "$wid" ] && return
    sleep 0.2
  done
  echo "no window"
  kill "$pid"
  exit 1
}
