#!/usr/bin/env bash
# The results desk beside the races window on the real program, on a display of its own (Xvfb),
# driven with xdotool. The desk lists race 1's basket 25-1001, 25-1002, 25-1003; the races
# window's basketing takes 25-1003 out and puts 25-1004 in, whose line takes the row freed.
# Back at the desk the list shows the basket as stored (its printout lists 25-1004, not
# 25-1003). Then the desk's change of 25-1004 is open while the basketing takes 25-1004 out and
# 25-1003 in again, in the same row: the change, stored from its note, writes nothing over
# 25-1003's line and says so in a box, and the desk lists the basket again. Last, a
# line swapped by another program while the desk lists it: Ctrl+2 on it deletes nothing.
# Skipped (exit 77) without Xvfb or xdotool.
#   staleline.sh <build folder>
set -euo pipefail
build=$1
source "$(dirname "$0")/desk.sh"
no_pdf_viewer

swap_loft
add_race 1 -1
"$driver" exec "$loft" "insert into coldeta (codigo, anilla) values ('1', '25-1001'), ('1', '25-1002'), ('1', '25-1003')"
[ "$(value "select count(*) from concurso where strftime('%Y', fsuelta) = strftime('%Y', 'now', 'localtime')")" = 1 ] ||
  { echo "skipped: the race falls in last year today"; exit 77; }

open_desk
open_races

# 25-1003 out, 25-1004 in: its line takes row 3.
basket_swap 25-1004 "1:25-1001 2:25-1002 3:25-1004"
listed=$(desk_rings)
[ "$listed" = "25-1001 25-1002 25-1004 " ] || fail "the desk did not list the basket as stored: $listed"

# The desk's change of 25-1004, the last line, open; meanwhile 25-1004 out and 25-1003 in, in row 3.
xdotool windowfocus --sync "$desk"
sleep 0.3
keys End ctrl+3
basket_swap 25-1003 "1:25-1001 2:25-1002 3:25-1003"
box_mark
# Back at the change: a clock time, then on to the note, which stores the line as it is left.
xdotool windowfocus --sync "$desk"
sleep 0.5
keys Return
typed 130500
keys Return Return Return Return Return Return
typed CAMBIO
keys Tab
told "$(changed_since_shown "La Paloma 25-1004 del Concurso 1")" "the change stored from its note"
expect_value "3:25-1003::" "select rowid || ':' || anilla || ':' || coalesce(comprobacion, '') || ':' || coalesce(nota, '')
  from coldeta where rowid = 3" "the line that took the row"
expect_value 0 "select count(*) from coldeta where anilla = '25-1004' or nota = 'CAMBIO'" "the change stored somewhere"
expect_value Encestada "select pestado from Palomas where panilla = '25-1003'" "the state of the pigeon in the row"
listed=$(desk_rings)
[ "$listed" = "25-1001 25-1002 25-1003 " ] || fail "the desk did not list the basket again: $listed"
# A writer the program does not know of (another program on the loft) takes 25-1003 out and
# puts 25-1004 in, in row 3, while the desk still lists 25-1003 there: its deletion, chosen
# with Ctrl+2, deletes nothing and says so, and the desk lists the basket as stored.
"$driver" exec "$loft" "delete from coldeta where rowid = 3;
  update Palomas set pestado = 'Disponible' where panilla = '25-1003';
  insert into coldeta (codigo, anilla) values ('1', '25-1004');
  update Palomas set pestado = 'Encestada' where panilla = '25-1004'"
expect_value "1:25-1001 2:25-1002 3:25-1004" "select group_concat(rowid || ':' || anilla, ' ') from coldeta" \
  "the basket written from outside"
xdotool windowfocus --sync "$desk"
sleep 0.5
box_mark
keys End ctrl+2
told "$(changed_since_shown "La Paloma 25-1003 del Concurso 1")" "Ctrl+2 on the line swapped from outside"
expect_value "1:25-1001 2:25-1002 3:25-1004" "select group_concat(rowid || ':' || anilla, ' ') from coldeta" \
  "the basket after the stale deletion"
listed=$(desk_rings)
[ "$listed" = "25-1001 25-1002 25-1004 " ] || fail "the desk did not list the basket again: $listed"
kill -0 "$program" || fail "the program ended"
echo "staleline: the desk listed what the basketing stored, and its change and deletion of a line taken out changed nothing in its row"
