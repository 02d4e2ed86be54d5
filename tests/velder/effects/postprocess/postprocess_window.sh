#!/usr/bin/env bash
# Takes a picture of the post-process program's window once it has run with its pass.
# Usage: postprocess_window.sh PROGRAM OUTDIR
set -u
program=$1 out=$2
source "$(dirname "$0")/../../../support/window.sh"
open_window PostProcess "$program" "$out"
for _ in $(seq 300); do
  grep -qx ready "$out/stdout.txt" && break
  sleep 0.1
done
sleep 0.5
xwd -id "$wid" -silent > "$out/window.xwd"
kill -TERM "$pid"
wait "$pid"
exit 0
