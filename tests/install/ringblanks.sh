#!/usr/bin/env bash
# A loft of an older version holds a ring with a blank after it. On the real program, on a
# display of its own (Xvfb), driven with xdotool: the register's update pass (Ctrl+A) sees that
# pigeon's line saved not clocked in a race flown, and the one pigeon of the ring is lost, as a
# pigeon whose ring has no blank is. The rows are read back from the loft. Skipped (exit 77)
# without Xvfb or xdotool.
#   ringblanks.sh <build folder>
set -euo pipefail
build=$1
source "$(dirname "$0")/display.sh"

program_folder
loft="$folder/Datos/Palomar.mdb"

# Race 1 was flown three days ago; neither pigeon was clocked there. The desk stored the line of
# 25-1005 without the blank its pigeon's ring has.
"$driver" exec "$loft" "insert into Palomas (panilla, psexo, pais, pestado, pbaja) values
  ('25-1005 ', 'Macho', 'ESP', 'Disponible', ''), ('25-1006', 'Hembra', 'ESP', 'Disponible', '')"
"$driver" exec "$loft" "insert into concurso (codigo, suelta, fsuelta, hsuelta, dias, tipo) values
  ('1', 'Cerca', date('now', 'localtime', '-3 days'), '07:30', 1, 'Social')"
"$driver" exec "$loft" "insert into coldeta (codigo, anilla, comprobacion) values
  ('1', '25-1005', '00:00:00'), ('1', '25-1006', '00:00:00')"

start_program
update_pass

today=$(value "select strftime('%d/%m/%Y', 'now', 'localtime')")
expect_value "25-1005:Extraviada:$today 25-1006:Extraviada:$today" \
  "select group_concat(panilla || ':' || pestado || ':' || pbaja, ' ') from (select * from Palomas order by rowid)" \
  "pigeons after Ctrl+A"
expect_value "25-1005 25-1006" "select group_concat(anilla, ' ') from coldeta" "race lines"
kill -0 "$program" || fail "the program ended"
echo "ringblanks: the ring stored with a blank is one pigeon, lost by its line of a race flown"
