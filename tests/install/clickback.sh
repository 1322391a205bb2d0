#!/usr/bin/env bash
# The click that brings a window back on the real program, on a display of its own (Xvfb), driven
# with xdotool. The release points window lists Caceres, Cerca and Lejos, Lejos chosen; while the
# main window is in front another program stores Avila, and the register's update pass writes, so
# that the points window shows the loft again as it comes back: Avila first, Lejos moved down a
# row, Cerca where Lejos stood. One click there, given with the window's activation as a desktop
# gives it, chooses nothing new: Ctrl+2 then asks to delete Lejos, and deletes Lejos.
# Skipped (exit 77) without Xvfb or xdotool.
#   clickback.sh <build folder>
set -euo pipefail
build=$1
source "$(dirname "$0")/desk.sh"

"$driver" exec "$loft" "insert into Psuelta (suelta, distancia, huso) values
  ('Cerca', 100000, '30'), ('Lejos', 300000, '30'), ('Caceres', 200000, '30'), ('Soria', 250000, '30')"
# A line not clocked of a race flown: the update pass writes its pigeon lost.
"$driver" exec "$loft" "insert into Palomas (panilla, psexo, pais, pestado) values ('26-5', 'Macho', 'ESP', 'Disponible')"
"$driver" exec "$loft" "insert into concurso (codigo, suelta, fsuelta, hsuelta, dias, tipo) values
  ('1', 'Soria', date('now', 'localtime', '-3 days'), '07:30', 1, 'Social')"
"$driver" exec "$loft" "insert into coldeta (codigo, anilla, comprobacion) values ('1', '26-5', '00:00:00')"

start_program
open_window '^Puntos de Sueltas' alt+2 p
points=$win
# Lejos, the third point, chosen.
keys Home Down Down
xdotool windowfocus --sync "$main"
sleep 0.5
"$driver" exec "$loft" "insert into Psuelta (suelta, distancia, huso) values ('Avila', 50000, '30')"
update_pass
expect_value Extraviada "select pestado from Palomas where panilla = '26-5'" "the update pass's write"

# The third row of the list, as laid out on 800 x 600, where Lejos stood.
xdotool windowraise "$points"
sleep 0.3
xdotool windowfocus "$points" mousemove --window "$points" 100 309 click 1
sleep 1
xdotool windowfocus --sync "$points"
sleep 0.3
box_mark
keys ctrl+2
told "Atención | Sí/No | ¿Desea Borrar la Suelta? Punto de Suelta Lejos" "Ctrl+2 on the point chosen"
expect_value "Avila Caceres Cerca Soria" "select group_concat(suelta, ' ') from (select suelta from Psuelta order by suelta)" \
  "the points after Ctrl+2 on the point chosen"
kill -0 "$program" || fail "the program ended"
echo "clickback: the click that brought the points window back chose nothing new, and Ctrl+2 deleted the point chosen"
