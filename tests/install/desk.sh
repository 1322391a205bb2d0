# What the scripts that drive the results desk share, sourced after `set -euo pipefail` and
# `build=<build folder>`: display.sh, the program's folder laid out with its loft in `loft`,
# `value` and `expect_value` on the loft, `keys` and `typed` into the focused window, and
# `open_desk`.
source "$(dirname "${BASH_SOURCE[0]}")/display.sh"
program_folder
loft="$folder/Datos/Palomar.mdb"
value() { "$driver" value "$loft" "$1"; }
# Waits up to 10 s for a query ($2) to give a value ($1); fails with what it gave last ($3).
expect_value() {
  local got
  for ((i = 0; i < 100; i++)); do
    got=$(value "$2")
    [ "$got" = "$1" ] && return 0
    sleep 0.1
  done
  fail "$3: expected $1, got $got"
}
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
