# What the scripts that drive the results desk share, sourced after `set -euo pipefail` and
# `build=<build folder>`: display.sh, the program's folder laid out with its loft in `loft`,
# `value` and `expect_value` on the loft, `keys` and `typed` into the focused window, and
# `open_desk`.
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
