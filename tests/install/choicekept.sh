#!/usr/bin/env bash
# The results desk beside the races window on the real program, on a display of its own (Xvfb),
# driven with the mouse and keys. The desk lists race 1's lines 25-1001, 25-1002 (clocked) and
# 25-1003 (basketed), 25-1003 chosen; the races window's basketing takes 25-1003 out and puts
# 25-1004 into its row. Back at the desk, one click on Modificar and a clock time typed store
# nothing: the line chosen is gone, no other takes its place, and a box says so (read in the
# program's box log: the deletion's question is titled "Aviso" too);
# the same once more after coming back to the desk by the keys. Likewise Anular clicked, Ctrl+2
# and Return typed at once on coming back, and "Borrar Todas las Palomas" clicked after the race
# shown was deleted: nothing is deleted.
# Skipped (exit 77) without Xvfb or xdotool.
#   choicekept.sh <build folder>
set -euo pipefail
build=$1
source "$(dirname "$0")/desk.sh"
no_pdf_viewer

# Race 2's lines first, so that race 1's basketed line stands in the last row, the row a new
# line takes again once it is freed.
swap_loft
add_race 1 -1
add_race 2 0
"$driver" exec "$loft" "insert into coldeta (codigo, anilla) values ('2', '25-1001'), ('2', '25-1002')"
"$driver" exec "$loft" "insert into coldeta (codigo, anilla, comprobacion, dia) values
  ('1', '25-1001', '12:00:00', '1'), ('1', '25-1002', '12:30:00', '1')"
"$driver" exec "$loft" "insert into coldeta (codigo, anilla) values ('1', '25-1003')"
[ "$(value "select count(*) from concurso where strftime('%Y', fsuelta) = strftime('%Y', 'now', 'localtime')")" = 2 ] ||
  { echo "skipped: race 1 falls in last year today"; exit 77; }
lines="select group_concat(r || ':' || codigo || ':' || anilla || ':' || coalesce(comprobacion, ''), ' ')
  from (select rowid as r, * from coldeta order by rowid)"
race1="3:1:25-1001:12:00:00 4:1:25-1002:12:30:00"

# The races window's Salir (Ctrl+8), waited for: the main window comes to the front.
close_races() {
  xdotool windowfocus --sync "$races"
  sleep 0.3
  keys ctrl+8
  for ((i = 0; i < 100; i++)); do
    [ -n "$(xdotool search --all --onlyvisible --pid "$program" --name '^Mantenimiento de Concursos')" ] || return 0
    sleep 0.1
  done
  fail "the races window did not close"
}
# One click at ($1, $2) in the desk, raised over the main window but not made active: the click
# brings it back. As laid out on 800 x 600: the toolbar runs down the desk's left edge, a button
# every 32 pixels from 20 (Anular 52, Modificar 84, "Borrar Todas las Palomas" 308); the race
# list's second race at (520, 80); the pigeon list's third line at (100, 377). The boxes the
# click brings are the step's (box_mark).
click_desk() {
  xdotool windowraise "$desk"
  sleep 0.3
  box_mark
  xdotool mousemove --window "$desk" "$1" "$2" click 1
}
# Back at the desk by the click itself ($1 click), or by the keys first ($1 keys): the desk
# focused, its list of races takes the focus again.
back_by() {
  [ "$1" = click ] && return
  xdotool windowfocus --sync "$desk"
  sleep 0.3
}
gone_1003=$(changed_since_shown "La Paloma 25-1003 del Concurso 1")
gone_1004=$(changed_since_shown "La Paloma 25-1004 del Concurso 1")

# The desk on race 1 (the first of the year), its last line chosen.
open_desk
listed=$(desk_rings)
[ "$listed" = "25-1001 25-1002 25-1003 " ] || fail "the desk did not list race 1: $listed"

# 25-1003 out, 25-1004 in, in row 5; the races window closed.
open_races
basket_swap 25-1004 "1:25-1001 2:25-1002 3:25-1001 4:25-1002 5:25-1004"
close_races
# One click on Modificar, then a clock time typed on through the day into the note and out of
# it, as into an entry on the line: stored nowhere. Then the same after coming back by the keys,
# the line chosen still gone: no other line takes the change.
for back in click keys; do
  back_by $back
  click_desk 22 84
  keys Tab
  typed 130500
  keys Tab
  typed 1
  keys Tab Tab Tab Tab Tab
  sleep 0.5
  expect_value "1:2:25-1001: 2:2:25-1002: $race1 5:1:25-1004:" "$lines" "the lines after Modificar (back by the $back)"
  told "$gone_1003" "Modificar (back by the $back)"
done

# 25-1004 chosen (a click on the third line), then out, and 25-1003 in, in its row; Anular
# clicked, twice as above: nothing deleted (a question would be answered Sí).
click_desk 100 377
open_races
basket_swap 25-1003 "1:25-1001 2:25-1002 3:25-1001 4:25-1002 5:25-1003"
close_races
for back in click keys; do
  back_by $back
  click_desk 22 52
  told "$gone_1004" "Anular (back by the $back)"
  expect_value "1:2:25-1001: 2:2:25-1002: $race1 5:1:25-1003:" "$lines" "the lines after Anular (back by the $back)"
done
expect_value Encestada "select pestado from Palomas where panilla = '25-1003'" "the state of the pigeon in the row"

# Once more, 25-1003 chosen, and back at the desk by the keys: Ctrl+2 (Anular) and Return at once
# delete nothing.
click_desk 100 377
open_races
basket_swap 25-1004 "1:25-1001 2:25-1002 3:25-1001 4:25-1002 5:25-1004"
close_races
xdotool windowfocus --sync "$desk"
box_mark
keys ctrl+2 Return
sleep 0.5
# The box, answered unless the Return did.
told "$gone_1003" "Ctrl+2 and Return"
expect_value "1:2:25-1001: 2:2:25-1002: $race1 5:1:25-1004:" "$lines" "the lines after Ctrl+2 and Return"

# Race 2 chosen at the desk (a click on it in the race list), then deleted in the races window
# (End, Ctrl+2, Sí); "Borrar Todas las Palomas" clicked, twice as above: no line of race 1 deleted.
click_desk 520 80
listed=$(desk_rings)
[ "$listed" = "25-1001 25-1002 " ] || fail "the desk did not show race 2: $listed"
open_races
xdotool windowfocus --sync "$races"
sleep 0.3
box_mark
keys End ctrl+2
told "Aviso | Sí/No | Concurso con Datos,Confirma la Baja  Concurso 2*" "the races window's deletion of race 2"
expect_value 0 "select count(*) from concurso where codigo = '2'" "race 2 deleted"
close_races
for back in click keys; do
  back_by $back
  click_desk 22 308
  told "$(changed_since_shown "El Concurso 2")" "Borrar Todas las Palomas (back by the $back)"
  expect_value "$race1 5:1:25-1004:" "$lines" "the lines after Borrar Todas las Palomas (back by the $back)"
done
kill -0 "$program" || fail "the program ended"
echo "choicekept: the desk shown again acted on no other line or race than the one chosen, and said so"
