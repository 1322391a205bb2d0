#!/usr/bin/env bash
# A loft of an older version holds "25-1001" (Uno, with a race line) and "25-1001 " (Gemelo): once
# its rings are stored trimmed, two pigeons carry one ring. On the real program, on a display of
# its own (Xvfb), driven with xdotool: the start tells of the shared ring in a box titled "Aviso";
# in the register the Gemelo row is chosen and Anular (Ctrl+3) asks its question, answered Sí.
# Gemelo is deleted, and Uno is kept with its race line. The rows are read back from the loft.
# Skipped (exit 77) without Xvfb or xdotool.
#   twins.sh <build folder>
set -euo pipefail
build=$1
source "$(dirname "$0")/display.sh"

program_folder
loft="$folder/Datos/Palomar.mdb"

"$driver" exec "$loft" "insert into Palomas (panilla, psexo, psnombre, pais, pestado, \"paño\") values
  ('25-1001', 'Macho', 'Uno', 'ESP', 'Disponible', '2025'), ('25-1001 ', 'Macho', 'Gemelo', 'ESP', 'Disponible', '2025')"
"$driver" exec "$loft" "insert into concurso (codigo, suelta, fsuelta, hsuelta, dias, tipo) values
  ('1', 'Cerca', date('now', 'localtime', '-3 days'), '07:30', 1, 'Social')"
"$driver" exec "$loft" "insert into coldeta (codigo, anilla, comprobacion) values ('1', '25-1001', '10:00:00')"

# The focused shown window of the program whose title matches $1, waited for.
focus_on() {
  win=$(window_of "$program" "$1")
  [ -n "$win" ] || fail "no window $1"
  xdotool windowfocus --sync "$win"
  sleep 0.3
}

# The start stores the rings trimmed and tells of the ring two pigeons now carry (its words are
# the start's own): its box answered by its button.
(cd "$folder" && exec ./Tarvelin) &
pids+=($!)
program=$!
focus_on '^Aviso$'
xdotool key Return
main=$(window_of "$program" '^Palomar de :')
[ -n "$main" ] || fail "the program did not open its window"
xdotool windowfocus --sync "$main"
expect_value "2" "select count(*) from Palomas where panilla = '25-1001'" "the two pigeons of the ring trimmed"

# The register lists Uno, then Gemelo (stored after it), Uno chosen: Down chooses Gemelo, and
# Ctrl+3 asks before deleting it (it has no race line of its own); Sí.
open_window '^Mantenimiento de Palomas' alt+1 p
xdotool key --delay 200 Down ctrl+3
focus_on '^Atención$'
xdotool key Return

expect_value "Uno:25-1001" "select group_concat(psnombre || ':' || panilla, ' ') from Palomas" "pigeons after Anular"
expect_value "1:25-1001:10:00:00" "select group_concat(codigo || ':' || anilla || ':' || comprobacion, ' ') from coldeta" \
  "race lines after Anular"
kill -0 "$program" || fail "the program ended"
echo "twins: the pigeon of the row chosen was deleted, the other pigeon of its ring kept with its race line"
