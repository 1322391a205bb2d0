#!/usr/bin/env bash
# The spouse listing of the real program on a display of its own (Xvfb), printed with no
# printer, so into a PDF of the documents folder, which is read back: a male's ring typed and
# left, then another typed over it without leaving the box, and the toolbar's print clicked. The
# printout is of the ring typed, with that male's hens. Skipped (exit 77) without Xvfb or
# xdotool.
#   spouseprint.sh <build folder>
set -euo pipefail
build=$1
source "$(dirname "$0")/display.sh"

# Two males, each with a hen and a child of the two.
program_folder
loft="$folder/Datos/Palomar.mdb"
for pigeon in "24-2001 Macho" "24-2002 Hembra" "25-1001 Macho" "25-1002 Hembra" "25-2001 Hembra" "26-2001 Macho"; do
  "$driver" pigeon "$loft" $pigeon
done
"$driver" exec "$loft" "update Palomas set ppadre = '24-2001', pmadre = '24-2002' where panilla = '25-2001'"
"$driver" exec "$loft" "update Palomas set ppadre = '25-1001', pmadre = '25-1002' where panilla = '26-2001'"
no_pdf_viewer

start_program
# "5-Listados", "Parejas", its first entry "Macho con Hembras".
open_window '^Listado Macho con Hembras$' alt+5 Right Return
xdotool type --delay 50 24-2001
xdotool key Tab
sleep 0.5
# Back into the ring box with the mouse, another ring typed over the first, and print.
xdotool mousemove --window "$win" 255 24 click --delay 100 --repeat 3 1
xdotool type --delay 50 25-1001
xdotool mousemove --window "$win" 24 24 click 1
question=$(window_of "$program" '^Aviso$')
[ -n "$question" ] || fail "print asked nothing"
xdotool windowfocus --sync "$question" key Return

printed 'Listado Macho con Hembras*.pdf' >"$tmp/listing.txt"
grep -q 'Informe del Macho :25-1001 ' "$tmp/listing.txt" || fail "not the ring typed: $(cat "$tmp/listing.txt")"
grep -q '25-1002' "$tmp/listing.txt" || fail "25-1001's hen is not listed: $(cat "$tmp/listing.txt")"
! grep -q '24-2002' "$tmp/listing.txt" || fail "24-2001's hen is listed: $(cat "$tmp/listing.txt")"
echo "spouseprint: the printout is of 25-1001, the ring typed, with its hen 25-1002"
