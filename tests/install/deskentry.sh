#!/usr/bin/env bash
# The results desk on the real program, on a display of its own (Xvfb), driven with xdotool as
# a user drives it: the races window moves a race's release time while the desk is open, and the
# desk's next line and its recompute (Ctrl+5) use the time as stored; a line typed as far as its
# note and left with a click on Cancelar stores nothing and marks no pigeon. Skipped (exit 77)
# without Xvfb or xdotool.
#   deskentry.sh <build folder>
set -euo pipefail
build=$1
source "$(dirname "$0")/desk.sh"

# A race released today from a point 600 km away at 07:30; one pigeon clocked at 11:00:00,
# two to clock (24-3 lost in an earlier race).
"$driver" exec "$loft" "insert into Palomas (panilla, psexo, pestado, pais) values
  ('24-1', 'Macho', 'Disponible', 'ESP'), ('24-2', 'Hembra', 'Disponible', 'ESP'),
  ('24-3', 'Macho', 'Extraviada', 'ESP')"
"$driver" exec "$loft" "insert into Psuelta (suelta, distancia) values ('Lejos', 600000)"
"$driver" exec "$loft" "insert into concurso (codigo, suelta, fsuelta, hsuelta, dias, amanecer, atardecer,
  palomar, club, feder, tipo) values ('2', 'Lejos', date('now', 'localtime'), '07:30', 1, '07:00', '21:00', 3, 0,
  0, 'Social')"
"$driver" exec "$loft" "insert into coldeta (codigo, anilla, comprobacion, dia, tireal, velocidad)
  values ('2', '24-2', '11:00:00', '1', 210, 2857.14)"

# The desk, on this year's race.
open_desk

# The races window moves the release to 08:30 (Ctrl+3, the release time is the fourth box).
open_races
xdotool windowfocus --sync "$races"
keys ctrl+3 Tab Tab Tab
typed 0830
keys alt+a
expect_value 08:30 "select hsuelta from concurso" "the races window stored the release time"

# A new line on the desk, clocked 09:30:00 on day 1: one hour from 08:30.
xdotool windowfocus --sync "$desk"
keys ctrl+1
typed 24-1; keys Return
typed 093000; keys Return
typed 1; keys Return Return Return Return Return
expect_value 60 "select tireal from coldeta where anilla = '24-1'" "the new line's flight time"
expect_value 10000 "select velocidad from coldeta where anilla = '24-1'" "the new line's velocity"
# Escape leaves the next line; Ctrl+5 recomputes the race: 11:00:00 is 150 minutes from 08:30.
keys Escape ctrl+5
expect_value 4000 "select velocidad from coldeta where anilla = '24-2'" "the recomputed velocity"
expect_value 1 "select desig1 from coldeta where anilla = '24-1'" "the placing"

# A line typed as far as its note, then Cancelar clicked.
keys ctrl+1
typed 24-3; keys Return
typed 100000; keys Return
typed 1; keys Return Return Return Return
typed tarde
# Cancelar lies under the options' title, at the right of the desk as laid out for 800 x 600.
xdotool windowraise "$desk"
sleep 0.3
eval "$(xdotool getwindowgeometry --shell "$desk")"
xdotool mousemove --sync $((X + WIDTH - 70)) $((Y + 129)) click 1
sleep 1
expect_value 0 "select count(*) from coldeta where anilla = '24-3'" "Cancelar stored the line"
expect_value Extraviada "select pestado from palomas where panilla = '24-3'" "Cancelar marked the pigeon"
kill -0 "$program" || fail "the program ended"
echo "deskentry: the desk computed from the race as stored, and Cancelar stored nothing"
