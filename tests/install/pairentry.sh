#!/usr/bin/env bash
# The pairs window of the real program on a display of its own (Xvfb), driven with the mouse and
# keys: a change of pair 1's male ring, a click on pair 2 in the list while it is typed, then
# Aceptar. Pair 1 gets exactly the ring typed and pair 2 stays as it was. Skipped (exit 77)
# without Xvfb or xdotool.
#   pairentry.sh <build folder>
set -euo pipefail
build=$1
source "$(dirname "$0")/display.sh"

# A loft with two pairs and a male of no pair.
program_folder
loft="$folder/Datos/Palomar.mdb"
for pigeon in "24-2001 Macho" "24-2002 Hembra" "25-1001 Macho" "25-1002 Hembra" "26-3001 Macho"; do
  "$driver" pigeon "$loft" $pigeon
done
"$driver" pair "$loft" 1 24-2001 24-2002
"$driver" pair "$loft" 2 25-1001 25-1002
pairs() { "$driver" value "$loft" "select group_concat(numero || ':' || anillap || '+' || anillam, ' ') from (select * from Parejas order by rowid)"; }

start_program
# "1-Mantenimiento", its first entry "Parejas".
open_window '^Parejas$' alt+1 Return
# Modificar (Ctrl+3) on pair 1, the male's ring typed anew.
xdotool key --delay 100 ctrl+3
sleep 0.3
xdotool mousemove --window "$win" 212 72 click --delay 100 --repeat 3 1
xdotool type --delay 50 26-3001
# Pair 2 clicked in the list, then Aceptar.
xdotool mousemove --window "$win" 106 262 click 1
sleep 0.3
xdotool mousemove --window "$win" 582 402 click 1
expected="1:26-3001+24-2002 2:25-1001+25-1002"
for ((i = 0; i < 50; i++)); do [ "$(pairs)" = "$expected" ] && break; sleep 0.1; done
[ "$(pairs)" = "$expected" ] || fail "stored pairs: $(pairs), expected: $expected"
echo "pairentry: the change stayed on pair 1 with the ring typed, pair 2 untouched"
