# What the scripts that drive the real program share, sourced after `set -euo pipefail` and
# `build=<build folder>`: skipped (exit 77) without Xvfb or xdotool; common.sh; a display of its
# own on the first free number, reached before it is used, its programs killed at the end
# (started ones are added to `pids`); `program_folder`, which lays out "$folder" with the
# program and the shipped loft; `window_of`; `no_pdf_viewer` and `printed`; `start_program`,
# `open_window`, `focus_on` and `update_pass`; `box_mark` and `told`, what the program's boxes
# said; `value` and `expect_value` on the loft in "$loft".
for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
done
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
export QT_QPA_PLATFORM=xcb
pids=()
display_pid=""
# The programs first, killed outright; then their display, asked to end so that it takes its
# sockets away with it.
at_exit() {
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do { kill -9 "${pids[i]}" && wait "${pids[i]}"; } 2>/dev/null || true; done
  if [ -n "$display_pid" ]; then
    hold_displays
    { kill "$display_pid" && wait "$display_pid"; } 2>/dev/null || true
    let_displays_go
  fi
}

# No test starts a display while another ends one: a server that ends unlinks its socket by
# name, and would take away the socket of a server started on its number meanwhile. The lock is
# the machine's, in /tmp as the servers' own are (TMPDIR is each test's own by now).
hold_displays() {
  exec {display_lock}>/tmp/tarvelin-install-displays.lock
  flock "$display_lock"
}
let_displays_go() { exec {display_lock}>&-; }

# Xvfb takes the first free number. It never resets: a server resets when its last client
# leaves (an xdotool look-up, a killed program), and drops with it a client still connecting,
# which then cannot open its display. Its number is trusted once a client has reached it there:
# tests start their displays side by side, and a server that lost its number to another start
# in that moment is started again.
display_reached() {
  for ((i = 0; i < 50; i++)); do
    xdotool getdisplaygeometry >/dev/null 2>&1 && return 0
    kill -0 "$display_pid" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}
hold_displays
for ((attempt = 0; attempt < 5; attempt++)); do
  : >"$tmp/display"
  Xvfb -displayfd 3 -screen 0 800x600x24 -nolisten tcp -noreset 3>"$tmp/display" 2>"$tmp/xvfb.log" {display_lock}>&- &
  display_pid=$!
  for ((i = 0; i < 200; i++)); do [ -s "$tmp/display" ] && break; sleep 0.05; done
  if [ -s "$tmp/display" ]; then
    export DISPLAY=":$(head -1 "$tmp/display")"
    display_reached && break
  fi
  { kill -9 "$display_pid" && wait "$display_pid"; } 2>/dev/null || true
  display_pid=""
done
let_displays_go
[ -n "$display_pid" ] || fail "Xvfb did not start: $(cat "$tmp/xvfb.log")"

folder="$tmp/Mi Palomar"
program_folder() {
  mkdir -p "$folder/Datos"
  ln "$build/app/Tarvelin" "$folder/Tarvelin" 2>/dev/null || cp "$build/app/Tarvelin" "$folder/Tarvelin"
  cp "$build/shipped/Palomar.mdb" "$build/shipped/ortoocaso.mdb" "$folder/Datos/"
}

# The id of the shown window of process $1 whose title matches $2, waiting up to 60 s for it; ""
# if none. A box already answered may linger unmapped under the same title: focusing it fails.
window_of() {
  local w
  for ((i = 0; i < 600; i++)); do
    w=$(xdotool search --all --onlyvisible --pid "$1" --name "$2" 2>/dev/null | head -1) && [ -n "$w" ] && { echo "$w"; return; }
    kill -0 "$1" 2>/dev/null || return 0
    sleep 0.1
  done
}

# Starts the program in "$folder" and waits for its main window; sets `program` and `main`, the
# main window focused.
start_program() {
  (cd "$folder" && exec ./Tarvelin) &
  pids+=($!)
  program=$!
  main=$(window_of "$program" '^Palomar de :')
  [ -n "$main" ] || fail "the program did not open its window"
  xdotool windowfocus --sync "$main"
}

# No PDF viewer is started: the program says where a listing printed without a printer is, and
# `printed` reads it.
no_pdf_viewer() {
  mkdir -p "$tmp/bin" "$HOME/Documents"
  printf '#!/bin/sh\nexit 1\n' >"$tmp/bin/xdg-mime"
  chmod +x "$tmp/bin/xdg-mime"
  export PATH="$tmp/bin:$PATH"
}
# The lines of the listing printed into the documents folder under a name that matches $1,
# once it is whole (waited for up to 20 s).
printed() {
  local pdf=""
  for ((i = 0; i < 200; i++)); do
    pdf=$(find "$HOME/Documents" -name "$1" | head -1)
    [ -n "$pdf" ] && tail -c 8 "$pdf" | grep -q '%%EOF' && break
    sleep 0.1
  done
  [ -n "$pdf" ] || fail "no listing $1 in $HOME/Documents: $(ls "$HOME/Documents")"
  "$driver" pdftext "$pdf"
}

# Presses keys ($2 on) in the focused window and waits for the window whose title matches $1;
# sets `win`, focused.
open_window() {
  local title=$1
  shift
  xdotool key --delay 200 "$@"
  win=$(window_of "$program" "$title")
  [ -n "$win" ] || fail "the window $title did not open"
  xdotool windowfocus --sync "$win"
  sleep 0.5
}

# The shown window of the program whose title matches $1, waited for and focused; sets `win`.
focus_on() {
  win=$(window_of "$program" "$1")
  [ -n "$win" ] || fail "no window $1"
  xdotool windowfocus --sync "$win"
  sleep 0.3
}

# The program's boxes, each logged as it is shown ("shown: <title> | <buttons> | <text on one
# line>") and as it is answered ("answered: <button>"), since X gives a box's title alone. A step
# marks the log (`box_mark`) before it acts; `told` then reads the boxes the step showed.
export TARVELIN_BOX_LOG="$tmp/boxes"
box_mark() { wc -l <"$TARVELIN_BOX_LOG" >"$tmp/boxes-mark"; }
: >"$TARVELIN_BOX_LOG"
box_mark
boxes_since_mark() { tail -n +"$(($(cat "$tmp/boxes-mark") + 1))" "$TARVELIN_BOX_LOG"; }
# Waits up to 10 s for the box of step $2: the one box shown since the mark, its line matching
# the pattern $1 ("<title> | <buttons> | <text>"); fails when none comes or another does (a
# question in its place). Answers it with Return unless the step's keys did, and marks the log.
told() {
  local shown="" title
  for ((i = 0; i < 100; i++)); do
    shown=$(boxes_since_mark | grep '^shown: ' || true)
    [ -n "$shown" ] && break
    sleep 0.1
  done
  [ -n "$shown" ] || fail "no box after $2"
  [ "$(grep -c '' <<<"$shown")" = 1 ] && [[ "$shown" == "shown: "$1 ]] || fail "after $2, not the box \"$1\" but: $(boxes_since_mark)"
  if ! boxes_since_mark | grep -q '^answered: '; then
    title=${shown#shown: }
    title=${title%% | *}
    win=$(window_of "$program" "^$title\$")
    [ -n "$win" ] || fail "the box \"$title\" of $2 is not shown"
    xdotool windowfocus --sync "$win"
    sleep 0.2
    xdotool key Return
    for ((i = 0; i < 100; i++)); do
      boxes_since_mark | grep -q '^answered: ' && break
      sleep 0.1
    done
    boxes_since_mark | grep -q '^answered: ' || fail "the box of $2 was not answered"
  fi
  box_mark
}

# A query's value on the loft in "$loft".
value() { "$driver" value "$loft" "$1"; }
# Waits up to 10 s for a query ($2) to give a value ($1); fails with what it gave last ($3).
expect_value() {
  local got
  for ((i = 0; i < 100; i++)); do
    got=$(value "$2")
    [ "$got" = "$1" ] && return 0
    sleep 0.1
  done
  fail "$3: expected $1, got $got"
}

# Opens the register ("1-Mantenimiento", its entry "Palomas") in the started program and runs its
# update pass (Ctrl+A).
update_pass() {
  open_window '^Mantenimiento de Palomas' alt+1 p
  xdotool key ctrl+a
}
