#!/usr/bin/env bash
# An older loft through its update, on the real program on a display of its own (Xvfb), driven
# with xdotool: the loft of the earlier layout has the password "ab1" and a race without a
# release date (C0001) with its results. The program opens it first (the update offer answered
# No, the password typed) and stays open while the installer, Carvolin, updates the loft; the
# next start opens the new loft with the same password. In the races window the race is found
# under "Sin fecha" and given its date; the desk then lists that date's year and prints the race
# with its results. Skipped (exit 77) without Xvfb or xdotool.
#   olderloft.sh <build folder>
set -euo pipefail
build=$1
source "$(dirname "$0")/desk.sh"

# The shipped loft replaced by one of the earlier layout.
"$driver" old "$loft" 300 20 2000
"$driver" exec "$loft" "update config set confclave = 'ab1'"
no_pdf_viewer

# Starts the program, answers No to the update offer when $1 says it is made ("offered"), types
# the password into its prompt and waits for the main window; sets `program` and `main`.
start_with_password() {
  (cd "$folder" && exec ./Tarvelin) &
  pids+=($!)
  program=$!
  if [ "$1" = offered ]; then
    focus_on '^Aviso$'
    keys Tab Return
  fi
  focus_on '^Clave de la Aplicación$'
  typed ab1
  keys Return Return
  main=$(window_of "$program" '^Palomar de :')
  [ -n "$main" ] || fail "the program did not open the loft with its password"
  xdotool windowfocus --sync "$main"
}

# Opened before its update: the loft keeps the password hashed.
start_with_password offered
case "$(value "select confclave from config")" in
  pbkdf2-sha256\$*) ;;
  *) fail "the password was not kept hashed: $(value "select confclave from config")" ;;
esac

# The installer itself (Carvolin, as the install lays it in the folder), while the program is
# open: "Actualizar", "Sí" to its question, Aceptar to its closing message (whose text the
# installer's own tests read), "Salir de la Aplicacion". The password is carried as the program
# stored it.
hashed=$(value "select confclave from config")
cp "$build/bin/Carvolin" "$folder/Carvolin"
(cd "$folder" && exec ./Carvolin) &
pids+=($!)
installer=$!
win=$(window_of "$installer" '^Actualizacion de la Version 3.1$')
[ -n "$win" ] || fail "the installer did not open its window"
xdotool windowfocus --sync "$win"
sleep 0.3
keys Tab space
question=$(window_of "$installer" '^Aviso$')
[ -n "$question" ] || fail "the installer asked nothing"
xdotool windowfocus --sync "$question"
keys shift+Tab space
expect_value paisp "select name from pragma_table_info('Palomas') where cid = 15" "the loft updated by the installer"
done_box=$(window_of "$installer" '^Aviso$')
[ -n "$done_box" ] || fail "the installer said nothing at its end"
xdotool windowfocus --sync "$done_box"
keys Return
xdotool windowfocus --sync "$win"
keys Tab space
for ((i = 0; i < 100; i++)); do kill -0 "$installer" 2>/dev/null || break; sleep 0.1; done
kill -0 "$installer" 2>/dev/null && fail "the installer did not end"
[ "$(value "select confclave from config")" = "$hashed" ] || fail "the installer changed the stored password"
expect_value "C0001:" "select codigo || ':' || coalesce(fsuelta, '') from concurso where fsuelta is null" \
  "the race without a date carried"

# The program left (Ctrl+S, "Sí"), then started again: the same password opens the new loft.
xdotool windowfocus --sync "$main"
keys ctrl+s
focus_on '^Aviso$'
keys Return
for ((i = 0; i < 100; i++)); do kill -0 "$program" 2>/dev/null || break; sleep 0.1; done
kill -0 "$program" 2>/dev/null && fail "the program did not end"
start_with_password ""

# The races window (Ctrl+O), from its code box to its year box: "Sin fecha", the last entry of
# the year list, lists C0001; Ctrl+3, its release date (the third box) and Aceptar.
keys ctrl+o
focus_on '^Mantenimiento de Concursos'
keys Tab alt+Down End Return
keys ctrl+3 Tab Tab
typed 12031999
keys alt+a
expect_value 12/03/1999 "select fsuelta from concurso where codigo = 'C0001'" "the release date given"

# The desk (Ctrl+D) on 1999, the first year of its list, shows C0001; Ctrl+8 prints it.
xdotool windowfocus --sync "$main"
keys ctrl+d
focus_on '^Datos de Concursos$'
keys alt+Down Home Return ctrl+8
printed 'Concurso*.pdf' >"$tmp/listing.txt"
grep -q 'Concurso : C0001 ' "$tmp/listing.txt" || fail "not the race given its date: $(cat "$tmp/listing.txt")"
grep -q 'Fecha    : 12/03/1999' "$tmp/listing.txt" || fail "not its date: $(cat "$tmp/listing.txt")"
[ "$(grep -c ' 01-' "$tmp/listing.txt")" -gt 0 ] || fail "its results are not listed: $(cat "$tmp/listing.txt")"
kill -0 "$program" || fail "the program ended"
echo "olderloft: the loft opened before its update opened after it with its password; its race without a date was given one and listed at the desk"
