#!/usr/bin/env bash
# A release point renamed and deleted in "Puntos de Sueltas" on the real program, on a display of
# its own (Xvfb), driven with xdotool, while the results desk shows a race flown from it. The
# rename (Modificar, the new name, Aceptar) gives the race the new name, so the desk's recompute
# (Ctrl+5) finds the same distance and writes the same velocities, placings and distances. Its
# deletion (Ctrl+2) is refused without the question and deletes nothing; a point no race flies
# from is asked for and deleted. Skipped (exit 77) without Xvfb or xdotool.
#   pointrename.sh <build folder>
set -euo pipefail
build=$1
source "$(dirname "$0")/desk.sh"

# Race 1 from Talavera, 300 km away, released yesterday at 07:30; three pigeons clocked. Zafra
# is a point no race flies from.
"$driver" exec "$loft" "insert into Palomas (panilla, psexo, pestado, pais) values
  ('25-1001', 'Macho', 'Disponible', 'ESP'), ('25-1002', 'Hembra', 'Disponible', 'ESP'),
  ('25-1003', 'Macho', 'Disponible', 'ESP')"
"$driver" exec "$loft" "insert into Psuelta (suelta, huso, distancia) values ('Talavera', '30', 300000),
  ('Zafra', '30', 350000)"
add_race 1 -1 Talavera
"$driver" exec "$loft" "insert into coldeta (codigo, anilla, comprobacion, dia) values
  ('1', '25-1001', '12:00:00', '1'), ('1', '25-1002', '12:30:00', '1'), ('1', '25-1003', '13:00:00', '1')"
[ "$(value "select count(*) from concurso where strftime('%Y', fsuelta) = strftime('%Y', 'now', 'localtime')")" = 1 ] ||
  { echo "skipped: the race falls in last year today"; exit 77; }
figures="select group_concat(anilla || ':' || coalesce(printf('%.2f', velocidad), '') || ':' || coalesce(desig1, '')
  || ':' || coalesce(cast(distancia as integer), ''), ' ') from (select * from coldeta order by rowid)"
# The figures written from outside, so that a recompute shows by writing them again.
wipe="update coldeta set velocidad = null, desig1 = null, distancia = null, tireal = null"
# Whether a window of the program whose title matches $1 is shown.
shown() { [ -n "$(xdotool search --all --onlyvisible --pid "$program" --name "$1" 2>/dev/null)" ]; }

# The desk's recompute of the race as loaded: 300 km in 270, 300 and 330 minutes.
open_desk
keys ctrl+5
flown="25-1001:1111.11:1:300000 25-1002:1000.00:2:300000 25-1003:909.09:3:300000"
expect_value "$flown" "$figures" "the figures of the recompute"

# Talavera, the first point, renamed: Modificar, the name, Aceptar.
xdotool windowfocus --sync "$main"
open_window '^Puntos de Sueltas$' alt+2 p
points=$win
keys ctrl+3
typed "Talavera Reina"
box_mark
keys Tab alt+a
expect_value "Talavera Reina|Zafra" "select group_concat(suelta, '|') from (select suelta from Psuelta order by rowid)" \
  "the points after the rename"
expect_value "Talavera Reina" "select suelta from concurso" "the race's point after the rename"
# The word on the race that took the name.
told "Aviso | Aceptar | El Punto de Suelta Talavera se llama ahora Talavera Reina: se ha cambiado también en 1 Concurso." \
  "the rename"

# Its deletion: refused before any question, nothing deleted.
xdotool windowfocus --sync "$points"
sleep 0.3
keys ctrl+2
told "Aviso | Aceptar | No se puede borrar el Punto de Suelta Talavera Reina: 1 Concurso sale de él*" \
  "Ctrl+2 on the point of a race"
shown '^Atención$' && fail "the deletion of a point a race flies from asked its question"
expect_value 2 "select count(*) from Psuelta" "the points after the refused deletion"
# Zafra, which no race flies from, is asked for and deleted.
xdotool windowfocus --sync "$points"
sleep 0.3
keys End ctrl+2
told "Atención | Sí/No | ¿Desea Borrar la Suelta? Punto de Suelta Zafra" "Ctrl+2 on Zafra"
expect_value "Talavera Reina" "select group_concat(suelta, '|') from Psuelta" "the points after Zafra's deletion"

# The desk's recompute after the rename finds the same distance.
"$driver" exec "$loft" "$wipe"
xdotool windowfocus --sync "$desk"
sleep 0.5
keys ctrl+5
expect_value "$flown" "$figures" "the figures of the recompute after the rename"
kill -0 "$program" || fail "the program ended"
echo "pointrename: the race kept its point's distance through the rename, and the point was kept from deletion"
