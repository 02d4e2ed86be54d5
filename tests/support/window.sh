# Sourced by the window scripts.

# window_named TITLE prints the id of a window of that title, or nothing. xwininfo reads a title
# set as UTF8_STRING too (SDL's message box sets its so), which xdotool's search by name misses.
window_named() {
  xwininfo -root -tree 2>/dev/null | grep -F " \"$1\": " | awk '{ print $1; exit }'
}

# open_window TITLE PROGRAM OUTDIR starts PROGRAM, its output in OUTDIR/stdout.txt, and waits for its
# window; sets pid and wid, or stops the script when no window shows.
open_window() {
  local title=$1 program=$2 out=$3
  "$program" > "$out/stdout.txt" 2>&1 &
  pid=$!
  wid=""
  for _ in $(seq 150); do
    wid=$(window_named "$title")
    [ -n "$wid" ] && return
    sleep 0.2
  done
  echo "no window"
  kill "$pid"
  exit 1
}
