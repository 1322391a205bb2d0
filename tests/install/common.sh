# What the install scripts share, sourced after `set -euo pipefail` and `build=<build folder>`:
# a temporary folder removed at the end (with what at_exit, which a script may define again,
# puts away first), a home, a runtime and a temporary folder of the programs' own inside it (a
# killed program leaves nothing in the system's), the words of a failure, and the driver of the
# programs' code (tests/install/loftdriver.cpp).
driver="$build/bin/loftdriver"
tmp=$(mktemp -d)
at_exit() { :; }
trap 'at_exit; rm -rf "$tmp"' EXIT
export HOME="$tmp/home" XDG_DATA_HOME="$tmp/share" XDG_CONFIG_HOME="$tmp/config" XDG_RUNTIME_DIR="$tmp/run" TMPDIR="$tmp/tmp"
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" "$TMPDIR"
chmod 700 "$XDG_RUNTIME_DIR"
# In the sanitizer build, the programs' leaks are reported but for those of system libraries.
export LSAN_OPTIONS="suppressions=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/system-leaks.supp"
fail() { echo "FAIL: $*" >&2; exit 1; }
expect() { grep -qxF "$1" "$2" || fail "expected \"$1\" in: $(cat "$2")"; }
# Each table's rows of a database file, as one text.
sums() { "$driver" checksum "$1" | grep '^sum: '; }
