#!/usr/bin/env bash
# Kills the update installer, or the restore of a backup, at moments spread over its whole work
# (kill -9: a power cut, a closed window), and after each kill runs the main program's start-up
# on the folder. The loft must then be one of two, whole, table by table: before the work (the
# update offered again and the installer kept, or the loft the restore replaced) or after it;
# never another one, and nothing half made may be left behind. An update killed once its new
# loft is in place lays the new program at the installer's next start; one killed before
# keeps the old program. The driver's own errors go to this script's output.
#   kill.sh <build folder> update|restore [kills]
set -euo pipefail
build=$1
work=$2
kills=${3:-20}
source "$(dirname "$0")/common.sh"
export QT_QPA_PLATFORM=offscreen
ms() { echo $(( $(date +%s%N) / 1000000 )); }
# What a start-up's output says of the loft it left.
sums_of() { grep '^sum: ' "$1" || true; }
folder="$tmp/palomar"
half_made() { find "$folder" \( -name '.~*' -o -name '..~*' \) -print | head -1; }

# A main program to back up; `old_loft <pigeons>`, an earlier-layout loft of that many pigeons,
# a race for every 20 and ten results each.
head -c 4M /dev/urandom >"$tmp/program"
head -c 4M /dev/urandom >"$tmp/new-program"
old_loft() {
  rm -f "$tmp/old.mdb"
  "$driver" old "$tmp/old.mdb" "$1" $(($1 / 20)) $(($1 * 10))
}
installation() {
  rm -rf "$folder"
  mkdir -p "$folder/Datos"
  cp "$tmp/old.mdb" "$folder/Datos/Palomar.mdb"
  cp "$tmp/program" "$folder/Tarvelin"
  : >"$folder/Carvolin"
  mkdir -p "$folder/QuiromelV3.1"
  cp "$tmp/new-program" "$folder/QuiromelV3.1/Tarvelin"
}

# The verdict of the start-up after a kill: "before" or "after", by the loft it finds.
# $1 what was killed, $2 when, $3/$4 the checksums before and after the work.
judge() {
  "$driver" start "$folder" no >"$tmp/start" || fail "$1 killed at $2 ms: the start-up failed"
  local got
  got=$(sums_of "$tmp/start")
  [ -z "$(half_made)" ] || fail "$1 killed at $2 ms: $(half_made) is left"
  for copy in "$folder"/Datos/Palomar.mdb.anterior*; do
    [ -e "$copy" ] || continue
    [ "$(stat -c %d:%i "$copy")" != "$(stat -c %d:%i "$folder/Datos/Palomar.mdb")" ] ||
      fail "$1 killed at $2 ms: the safety copy $copy is the loft itself"
    [ "$(sums "$copy")" = "$3" ] || fail "$1 killed at $2 ms: the safety copy $copy is not the replaced loft"
  done
  if [ "$got" = "$3" ]; then
    verdict=before
  elif [ "$got" = "$4" ]; then
    verdict=after
  else
    fail "$1 killed at $2 ms: the loft is neither the one before nor the one after: $(cat "$tmp/start")"
  fi
}

# Kills $kills runs of "$driver $*" at moments spread evenly, with jitter, over 1.15 times the
# time a whole run took ($span ms), judging after each; counts the verdicts.
kill_runs() {
  local what=$1 before=$2 after=$3 expect_update=$4
  shift 4
  local at pid olds=0 news=0
  for ((i = 0; i < kills; i++)); do
    $prepare
    at=$(( span * 115 * (i * 1000 + RANDOM % 1000) / (kills * 100000) ))
    "$driver" "$@" >/dev/null &
    pid=$!
    sleep "$(printf '%d.%03d' $((at / 1000)) $((at % 1000)))"
    kill -9 "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    judge "$what" "$at" "$before" "$after"
    # The old loft of an update is offered the update again and keeps the installer.
    if [ "$expect_update" = yes ] && [ "$verdict" = before ]; then
      grep -qF "box: Hay una Version nueva Deseas Actualizarla " "$tmp/start" || fail "$what killed at $at ms: no update offered"
      [ -f "$folder/Carvolin" ] || fail "$what killed at $at ms: the installer was removed"
      cmp -s "$folder/Tarvelin" "$tmp/program" || fail "$what killed at $at ms: the old loft lost its program"
    fi
    # The migrated loft: an update not marked finished is ended by the installer's next start.
    if [ "$expect_update" = yes ] && [ "$verdict" = after ]; then
      if [ -e "$folder/QMTemp/actualizacion-sin-terminar" ]; then
        "$driver" update "$folder" >"$tmp/out"
        grep -qF "label: La Version 3.1.0 esta actualizada" "$tmp/out" || fail "$what killed at $at ms: $(cat "$tmp/out")"
        [ ! -e "$folder/QMTemp/actualizacion-sin-terminar" ] || fail "$what killed at $at ms: the update is not finished"
      fi
      cmp -s "$folder/Tarvelin" "$tmp/new-program" || fail "$what killed at $at ms: the new program was not laid"
    fi
    if [ "$verdict" = before ]; then olds=$((olds + 1)); else news=$((news + 1)); fi
  done
  echo "$what: $kills kills over ${span} ms ($pigeons pigeons): $olds left the loft before, $news the loft after"
}

# The update: one whole run gives its time and the migrated loft. The kills follow its pace over
# a loft whose update lasts over a second: 5000 pigeons, grown in proportion (up to 12000) where
# the machine updates them quicker. A loaded machine keeps a smaller loft, so its every kill and
# start-up waits on less.
pigeons=5000
while :; do
  old_loft "$pigeons"
  installation
  start=$(ms)
  "$driver" update "$folder" >"$tmp/out"
  span=$(( $(ms) - start ))
  (( span >= 1000 || pigeons >= 12000 )) && break
  pigeons=$(( pigeons * 1200 / (span + 1) ))
  pigeons=$(( pigeons > 12000 ? 12000 : pigeons ))
done
old=$(sums "$tmp/old.mdb")
grep -qF "label: La Version 3.1.0 esta actualizada" "$tmp/out" || fail "the update did not finish: $(cat "$tmp/out")"
cp "$folder/Datos/Palomar.mdb" "$tmp/new.mdb"
new=$(sums "$tmp/new.mdb")
[ "$new" != "$old" ] || fail "the update changed nothing"
judge update never "$old" "$new"
[ "$verdict" = after ] && [ ! -e "$folder/Carvolin" ] || fail "the whole update did not give the migrated loft"
cmp -s "$folder/Tarvelin" "$tmp/new-program" || fail "the whole update did not lay the new program"


kill_update() {
  prepare=installation
  kill_runs update "$old" "$new" yes update "$folder"

  # An update cut off is run again to its end.
  installation
  "$driver" update "$folder" >/dev/null &
  local pid=$!
  sleep "$(printf '%d.%03d' $((span / 2000)) $(((span / 2) % 1000)))"
  kill -9 "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  "$driver" update "$folder" >"$tmp/out"
  grep -qF "label: La Version 3.1.0 esta actualizada" "$tmp/out" || fail "the update did not run again: $(cat "$tmp/out")"
  [ "$(sums "$folder/Datos/Palomar.mdb")" = "$new" ] || fail "the update run again did not give the whole loft"
  # The second attempt used the copies of the first (or made them, if the kill came first).
  local copies
  copies=$(LC_ALL=C ls -A "$folder/QMTemp" | tr '\n' ' ')
  [ "$copies" = "Palomar.mdb Tarvelin copias-de-la-actualizacion " ] || fail "QMTemp holds: $copies"
}

# The restore of the update's backup (the way back) over the migrated loft, the installer there.
restorable() {
  rm -rf "$folder"
  mkdir -p "$folder/Datos"
  cp "$tmp/new.mdb" "$folder/Datos/Palomar.mdb"
  : >"$folder/Carvolin"
}
kill_restore() {
  restorable
  local start
  start=$(ms)
  "$driver" restore "$folder" "$tmp/old.mdb" >"$tmp/out" || fail "the restore failed: $(cat "$tmp/out")"
  span=$(( $(ms) - start ))
  judge restore never "$new" "$old"
  [ "$verdict" = after ] || fail "the whole restore did not give the backup"
  prepare=restorable
  kill_runs restore "$new" "$old" no restore "$folder" "$tmp/old.mdb"

  # Killed the moment it would rename the new loft over the old one, its safety copy made: the
  # old loft stays, and the copy beside it is a copy, not a second name of the loft itself.
  restorable
  start=$(ms)
  LD_PRELOAD="$build/bin/libkillatrename.so" TARVELIN_KILL_AT_RENAME=Palomar.mdb \
    ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0" \
    "$driver" restore "$folder" "$tmp/old.mdb" >/dev/null 2>&1 && fail "the restore was not cut off at its rename"
  [ -e "$folder/Datos/Palomar.mdb.anterior" ] || fail "the restore cut off at its rename made no safety copy"
  judge restore "$(( $(ms) - start ))" "$new" "$old"
  [ "$verdict" = before ] || fail "the restore cut off at its rename replaced the loft"
}

case $work in
  update) kill_update ;;
  restore) kill_restore ;;
  *) fail "update or restore, not $work" ;;
esac
