#!/bin/sh
# Peak memory of the viewer on a list of 10 million tiny topics (about
# 410 MB), by hand, not in CI: the first opening scans the list and writes
# its index, the second reads the index. The viewer runs offscreen and is
# stopped after SECONDS seconds; GNU time reports its maximum resident set.
#
#   bench/memory_10m.sh [BUILD_BIN] [SECONDS] [DIR]
#
# The list is generated once into DIR (default /tmp/tavo-10m) and kept there:
# every topic is a separator line of 36 characters and a title of one, 41
# bytes with their CR LF line ends, in 26 categories.
set -eu

bin=${1:-build/bin}
seconds=${2:-60}
dir=${3:-/tmp/tavo-10m}
list=$dir/TINY.LST
mkdir -p "$dir"
if [ ! -f "$list" ]; then
    awk 'BEGIN {
        letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ"
        for (i = 0; i < 10000000; i++)
            printf "--------%s-%07d-------------------\r\nt\r\n", substr(letters, i % 26 + 1, 1), i
    }' >"$list.part"
    mv "$list.part" "$list"
fi
config=$(mktemp -d "${TMPDIR:-/tmp}/tavo-config-XXXXXX")
trap 'rm -rf "$config"' EXIT
# The viewer opens its start-up list from its settings.
mkdir -p "$config/Merrowin/TAVO Viewer"
printf '[Config]\ndefstartupdir="%s"\ndefstartuplist="%s"\n' "$dir" "$list" >"$config/Merrowin/TAVO Viewer/1B.ini"

# GNU time reports the viewer's peak once it is stopped with SIGTERM.
run() {
    XDG_CONFIG_HOME=$config QT_QPA_PLATFORM=offscreen /usr/bin/time -f "$1: %M KB peak, %U s user" \
        "$bin/tavoviewer" -NOREGISTRY >/dev/null 2>"$config/err" &
    sleep "$seconds"
    kill -TERM $(pgrep -P $!) 2>/dev/null || true
    wait $! || true
    grep "KB peak" "$config/err"
}

rm -f "$dir/TINY.tavov"
run "scan and index"
run "from the index"
