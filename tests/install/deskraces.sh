#!/usr/bin/env bash
# The results desk on the real program, on a display of its own (Xvfb), driven with xdotool: the
# year chosen shows its first race; End moves the race list to the last race, which the desk then
# shows with its own lines; Ctrl+5 recomputes it, Ctrl+3 changes its line, a note is typed and Tab
# stores it. Every race keeps its own lines. Skipped (exit 77) without Xvfb or xdotool.
#   deskraces.sh <build folder>
set -euo pipefail
build=$1
source "$(dirname "$0")/desk.sh"

# Three races of this year, released before today, listed by their date: 3, 2, 1. Pigeon
# 25-1001 flew races 3 and 1, at different times.
"$driver" exec "$loft" "insert into Palomas (panilla, psexo, pestado, pais) values
  ('25-1001', 'Macho', 'Disponible', 'ESP'), ('25-1002', 'Hembra', 'Disponible', 'ESP')"
"$driver" exec "$loft" "insert into Psuelta (suelta, distancia) values ('Lejos', 300000)"
add_race 3 -3
add_race 2 -2
add_race 1 -1
"$driver" exec "$loft" "insert into coldeta (codigo, anilla, comprobacion, dia) values
  ('3', '25-1001', '13:00:00', '1'), ('1', '25-1001', '12:30:00', '1'), ('2', '25-1002', '11:00:00', '1')"

# Only today's year may hold the races: a run on the 1st to 3rd of January lists them a year back.
[ "$(value "select count(*) from concurso where strftime('%Y', fsuelta) = strftime('%Y', 'now', 'localtime')")" = 3 ] ||
  { echo "skipped: the races fall in last year today"; exit 77; }

# This year, shown on its first race (3); then End: the last race (1).
open_desk
keys End ctrl+5 ctrl+3
# From the ring on to the note, a note, and Tab stores the line.
keys Return Return Return Return Return Return
typed EDIT
keys Tab
expect_value EDIT "select nota from coldeta where codigo = '1' and anilla = '25-1001'" "the note of the race shown"
for line in "3|13:00:00|" "1|12:30:00|EDIT" "2|11:00:00|"; do
  race=${line%%|*}
  expect_value "${line#*|}" "select comprobacion || '|' || coalesce(nota, '') from coldeta where codigo = '$race'" \
    "race $race's line"
done
expect_value 3 "select count(*) from coldeta" "the lines of the three races"
kill -0 "$program" || fail "the program ended"
echo "deskraces: the race chosen by End was shown, changed and stored with its own lines"
