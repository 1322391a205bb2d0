#!/usr/bin/env bash
# The program started twice on one program folder, on a display of its own (Xvfb): the second
# start shows why it cannot open the loft and ends once the user answers, the first goes on.
# A copy killed (kill -9: a power cut, a crash) leaves its lock file behind, and the next
# start opens the loft all the same. Skipped (exit 77) without Xvfb or xdotool.
#   twocopies.sh <build folder>
set -euo pipefail
build=$1
source "$(dirname "$0")/display.sh"

# A program folder with the shipped loft.
program_folder

start() { (cd "$folder" && exec ./Tarvelin) & pids+=($!); started=$!; }
main_window='^Palomar de :'

start
first=$started
[ -n "$(window_of "$first" "$main_window")" ] || fail "the first copy did not open its window"

start
second=$started
box=$(window_of "$second" '^Aviso$')
[ -n "$box" ] || fail "the second copy showed no message"
[ -z "$(xdotool search --all --pid "$second" --name "$main_window")" ] || fail "the second copy opened the loft"
xdotool windowfocus --sync "$box" key Return
for ((i = 0; i < 200; i++)); do kill -0 "$second" 2>/dev/null || break; sleep 0.1; done
kill -0 "$second" 2>/dev/null && fail "the second copy did not end once its message was answered"
wait "$second" || fail "the second copy ended with an error"
kill -0 "$first" 2>/dev/null || fail "the first copy ended"
[ -n "$(xdotool search --all --pid "$first" --name "$main_window")" ] || fail "the first copy lost its window"

# Killed, the first copy leaves its lock file; the next start opens the loft.
kill -9 "$first"
wait "$first" 2>/dev/null || true
[ -e "$folder/Datos/.Tarvelin.lock" ] || fail "no lock file was left to try the next start with"
start
[ -n "$(window_of "$started" "$main_window")" ] || fail "a killed copy's lock kept the next start out"
echo "twocopies: the second copy was refused, the first went on, a killed copy held nothing"
