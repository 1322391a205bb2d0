#!/usr/bin/env bash
# Other programs on the folder while the installer builds the new loft: a second installer (the
# program started twice, "Sí" twice), the main program's start-up, and the main program left
# open, saving into the loft. The working installer is stopped (SIGSTOP) while it builds, so
# that the others meet it there whatever the machine's speed, and let go on after.
#   concurrent.sh <build folder>
set -euo pipefail
build=$1
source "$(dirname "$0")/common.sh"
export QT_QPA_PLATFORM=offscreen
working=""
at_exit() { [ -z "$working" ] || kill -9 "$working" 2>/dev/null || true; }
folder="$tmp/palomar"
loft="$folder/Datos/Palomar.mdb"

"$driver" old "$tmp/old.mdb" 6000 300 60000
old=$(sums "$tmp/old.mdb")
indexes=$("$driver" checksum "$build/shipped/Palomar.mdb" | grep '^indexes: ')
installation() {
  rm -rf "$folder"
  mkdir -p "$folder/Datos"
  cp "$tmp/old.mdb" "$loft"
  printf 'programa' >"$folder/Tarvelin"
  : >"$folder/Carvolin"
}

# Starts the installer's update and stops it while it builds the new loft beside the old one
# (its file of its own in Datos/); $stage is that file.
stopped_update() {
  local tries
  for ((tries = 0; tries < 3; tries++)); do
    installation
    "$driver" update "$folder" >"$tmp/working" &
    working=$!
    stage=""
    while [ -z "$stage" ] && kill -0 "$working" 2>/dev/null; do
      stage=$(find "$folder/Datos" -name '.~Palomar.mdb.??????' | head -1)
      [ -n "$stage" ] || sleep 0.005
    done
    [ -n "$stage" ] && kill -STOP "$working" 2>/dev/null && [ -e "$stage" ] && return 0
    # It built the whole loft before it could be stopped: again.
    kill -9 "$working" 2>/dev/null || true
    wait "$working" 2>/dev/null || true
  done
  fail "the installer could not be stopped while it built: $(cat "$tmp/working")"
}
go_on() {
  kill -CONT "$working"
  wait "$working" || fail "the working installer failed: $(cat "$tmp/working")"
  working=""
}

# A second installer says that one is at work and changes nothing; a start of the main program
# offers the update and leaves the working installer's files alone. The first then ends its work.
stopped_update
"$driver" update "$folder" >"$tmp/second"
expect "box: Ya hay otra Actualizacion en marcha en esta carpeta. Espere a que termine." "$tmp/second"
expect "label: Actualizacion de la Version 3.1.0" "$tmp/second"
"$driver" start "$folder" si >"$tmp/start"
expect "box: Hay una Version nueva Deseas Actualizarla " "$tmp/start"
expect "ended" "$tmp/start"
[ -e "$stage" ] || fail "the start-up removed the working installer's new loft"
[ "$(sums "$loft")" = "$old" ] || fail "the loft changed while the installer worked"
go_on
expect "label: La Version 3.1.0 esta actualizada" "$tmp/working"
"$driver" start "$folder" no >"$tmp/start"
expect "opened" "$tmp/start"
expect "$indexes" "$tmp/start"
[ "$(grep '^sum: Palomas ' "$tmp/start" | cut -d' ' -f3)" = 6000 ] || fail "the migrated loft is not whole: $(cat "$tmp/start")"
echo "concurrent: a second installer and a start-up met the working installer and left it its work"

# The main program, left open, saves into the loft meanwhile: the installer keeps that loft, says
# why, and the update is offered again; once the program is closed, the update carries the save.
stopped_update
"$driver" edit "$folder" 00-0 "Grabada durante la actualizacion" >"$tmp/edit"
expect "edited: 1" "$tmp/edit"
saved=$(sums "$loft")
go_on
expect "box: La Base de Datos ha cambiado durante la Actualizacion: el programa abierto ha grabado en ella. Los Datos se quedan como están, con lo grabado. Cierre el programa y vuelva a hacer la Actualizacion." "$tmp/working"
expect "label: Actualizacion de la Version 3.1.0" "$tmp/working"
[ "$(sums "$loft")" = "$saved" ] || fail "the loft with the save was not kept"
[ -z "$(find "$folder/Datos" -name '.~*')" ] || fail "left: $(find "$folder/Datos" -name '.~*')"
"$driver" start "$folder" si >"$tmp/start"
expect "box: Hay una Version nueva Deseas Actualizarla " "$tmp/start"
"$driver" update "$folder" >"$tmp/again"
expect "label: La Version 3.1.0 esta actualizada" "$tmp/again"
[ "$("$driver" value "$loft" "select psnombre from Palomas where panilla = '00-0'")" = "Grabada durante la actualizacion" ] \
  || fail "the save made during the first update is not in the migrated loft"
echo "concurrent: a save made during the update was kept and carried by the next update"
