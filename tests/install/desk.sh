# What the scripts that drive the results desk share, sourced after `set -euo pipefail` and
# `build=<build folder>`: display.sh, the program's folder laid out with its loft in `loft`,
# `value` and `expect_value` on the loft, `keys` and `typed` into the focused window,
# `open_desk`, `open_races`, `basket_swap` and `desk_rings`, `swap_loft` and `add_race`,
# `changed_since_shown`.
source "$(dirname "${BASH_SOURCE[0]}")/display.sh"
program_folder
loft="$folder/Datos/Palomar.mdb"
keys() { xdotool key --delay 80 "$@"; sleep 0.3; }
typed() { xdotool type --delay 80 "$1"; sleep 0.2; }

# Starts the program on the loft as it is now and opens the desk (Ctrl+D) on this year's first
# race; sets `program`, `main` and `desk`, the desk focused.
open_desk() {
  start_program
  open_window '^Datos de Concursos$' ctrl+d
  desk=$win
  keys alt+Down Return
}

# The pigeons of the basket swaps, 25-1001 to 25-1003 basketed and 25-1004 available, and the
# release point Lejos, 300 km away.
swap_loft() {
  "$driver" exec "$loft" "insert into Palomas (panilla, psexo, pestado, pais) values
    ('25-1001', 'Macho', 'Encestada', 'ESP'), ('25-1002', 'Hembra', 'Encestada', 'ESP'),
    ('25-1003', 'Macho', 'Encestada', 'ESP'), ('25-1004', 'Hembra', 'Disponible', 'ESP')"
  "$driver" exec "$loft" "insert into Psuelta (suelta, distancia) values ('Lejos', 300000)"
}
# Race $1 from Lejos (or the point $3), released $2 days from today at 07:30.
add_race() {
  "$driver" exec "$loft" "insert into concurso (codigo, suelta, fsuelta, hsuelta, dias, amanecer, atardecer, tipo)
    values ('$1', '${3:-Lejos}', date('now', 'localtime', '$2 days'), '07:30', 1, '07:00', '21:00', 'Social')"
}

# Opens the races window from the main window (Ctrl+O); sets `races`.
open_races() {
  xdotool windowfocus --sync "$main"
  keys ctrl+o
  races=$(window_of "$program" '^Mantenimiento de Concursos')
  [ -n "$races" ] || fail "the races window did not open"
}

# The races window's basketing (Ctrl+5 on its race): the last ring of the basket out (End,
# Anular, Sí), a ring ($1) in (Nuevo, the ring, Enter to Aceptar, Enter), and Salir; every
# line's row and ring then as $2.
basket_swap() {
  xdotool windowfocus --sync "$races"
  sleep 0.3
  keys ctrl+5
  focus_on '^Palomas del Concurso$'
  basketing=$win
  keys End alt+a
  focus_on '^Pregunta$'
  keys Return
  xdotool windowfocus --sync "$basketing"
  sleep 0.3
  keys alt+n
  typed "$1"
  keys Return Return
  expect_value "$2" "select group_concat(r || ':' || anilla, ' ') from (select rowid as r, anilla from coldeta order by rowid)" \
    "the basket after the swap"
  keys alt+s
}

# The desk's printout (Ctrl+8), its lines of rings; the box that says where it is, answered. The
# printout leaves the desk's last line chosen.
desk_rings() {
  rm -f "$HOME"/Documents*/Concurso*.pdf "$HOME"/Documentos*/Concurso*.pdf 2>/dev/null || true
  xdotool windowfocus --sync "$desk"
  sleep 0.5
  box_mark
  keys ctrl+8
  printed 'Concurso*.pdf' | grep -o '25-100[0-9]' | tr '\n' ' '
  told "Aviso | Aceptar | No se ha podido abrir el listado: ningún visor de PDF lo abrió. El listado está guardado en *" \
    "the desk's printout"
}

# The box line of a command on a record ($1, as the box names it) that changed since the list
# showed it (common::changedSinceShown).
changed_since_shown() {
  echo "Aviso | Aceptar | $1 ha cambiado desde que se mostró la lista: se ha borrado o cambiado en otra ventana. No se ha hecho nada, y la lista se muestra de nuevo."
}
