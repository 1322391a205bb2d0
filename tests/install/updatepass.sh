#!/usr/bin/env bash
# The register's update pass on the real program, on a display of its own (Xvfb), driven with
# xdotool: a basket of a race released after today is not lost before it flies, whatever its
# lines hold, and a line saved not clocked of a race flown still makes its pigeon lost. The
# states are read back from the loft. Skipped (exit 77) without Xvfb or xdotool.
#   updatepass.sh <build folder>
set -euo pipefail
build=$1
source "$(dirname "$0")/display.sh"

program_folder
loft="$folder/Datos/Palomar.mdb"

# Race 1 was flown three days ago; race 9 is released in five days. Its basket, read from the
# clock's sheet, has no clock time at all (26-1, 26-2); 26-3's line was saved with an empty one
# and 26-4's with "00:00:00". 26-1 and 26-3 were clocked in race 1 since, 26-2 was lost there.
# 26-5 was not clocked in race 1 ("00:00:00") and 26-6 was, after it was thought lost.
"$driver" exec "$loft" "insert into Palomas (panilla, psexo, pais, pestado, pbaja) values
  ('26-1', 'Macho', 'ESP', 'Disponible', ''), ('26-2', 'MACHO', 'ESP', 'Extraviada', '01/01/2026'),
  ('26-3', 'Hembra', 'ESP', 'Disponible', ''), ('26-4', 'Hembra', 'ESP', 'Disponible', ''),
  ('26-5', 'Macho', 'ESP', 'Disponible', ''), ('26-6', 'Hembra', 'ESP', 'Extraviada', '02/01/2026')"
"$driver" exec "$loft" "insert into concurso (codigo, suelta, fsuelta, hsuelta, dias, tipo) values
  ('1', 'Cerca', date('now', 'localtime', '-3 days'), '07:30', 1, 'Social'),
  ('9', 'Lejos', date('now', 'localtime', '+5 days'), '07:30', 1, 'Social')"
"$driver" exec "$loft" "insert into coldeta (codigo, anilla, comprobacion) values
  ('1', '26-1', '10:00:00'), ('1', '26-2', '00:00:00'), ('1', '26-3', '10:05:00'),
  ('9', '26-1', null), ('9', '26-2', null), ('9', '26-3', ''), ('9', '26-4', '00:00:00'),
  ('1', '26-5', '00:00:00'), ('1', '26-6', '10:10:00')"

start_program
update_pass

today=$(value "select strftime('%d/%m/%Y', 'now', 'localtime')")
expect_value "26-1:Disponible: 26-2:Disponible:01/01/2026 26-3:Disponible: 26-4:Disponible: 26-5:Extraviada:$today 26-6:Disponible:02/01/2026" \
  "select group_concat(panilla || ':' || pestado || ':' || pbaja, ' ') from (select * from Palomas where panilla like '26-%' order by rowid)" \
  "states after Ctrl+A"
kill -0 "$program" || fail "the program ended"
echo "updatepass: the basket of a race not flown yet stayed available, the pigeon not clocked in a race flown was lost"
