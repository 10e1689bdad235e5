#!/bin/sh
# Start-up to the first painted window with a list on the command line:
# whole processes of the viewer (tavo_bench_startup_viewer, the program
# entry of tavoviewer, ended once the topics grid is painted with the
# list's topics) against a minimal Qt window program that reads the same
# list and paints its first lines (tavo_bench_startup_minimal). Medians of
# RUNS runs each, taken in turns, and their ratio.
#
#   bench/startup_vs_minimal.sh [BIN] [RUNS] [SIZE_MB]
#
# BIN is the folder of the programs (build/bin). The list, about SIZE_MB
# megabytes (6 by default, about 9,000 topics), is generated into a
# temporary folder. Two cases: the list's index is current (every start
# but the first), and the first opening, which scans the list (--no-index,
# so each run scans). Without a DISPLAY, an Xvfb server of its own is
# started when there is one; else set QT_QPA_PLATFORM=offscreen.
set -eu

bin=${1:-build/bin}
runs=${2:-21}
size=${3:-6}
tmp=$(mktemp -d "${TMPDIR:-/tmp}/tavo-startup-XXXXXX")
xvfb=""
cleanup() {
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
    rm -rf "$tmp"
}
trap cleanup EXIT

if [ -z "${DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ] && command -v Xvfb >/dev/null; then
    display=":$((200 + $$ % 500))"
    Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb=$!
    export DISPLAY="$display"
    sleep 1
fi

list=$tmp/INTERRUP.LST
"$bin/tavo_genlist" "$list" --size-mb "$size" >/dev/null
"$bin/tavolist" index "$list" >/dev/null # the index, for the usual case
cp "$list" "$tmp/SCANNED.LST" # never given an index: scanned on every run
cat "$list" "$tmp/INTERRUP.tavov" "$tmp/SCANNED.LST" >/dev/null # in the page cache for every run

# Settings of their own: no question at exit, no start-up list.
export XDG_CONFIG_HOME="$tmp/config"
mkdir -p "$XDG_CONFIG_HOME/Merrowin/TAVO Viewer"
printf '[Config]\naskexit=0\nfirsttime=0\n' >"$XDG_CONFIG_HOME/Merrowin/TAVO Viewer/1B.ini"

now() { date +%s%N; }
median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

: >"$tmp/viewer.ns"
: >"$tmp/scan.ns"
: >"$tmp/minimal.ns"
# One unmeasured round first: fonts and libraries into the cache.
"$bin/tavo_bench_startup_minimal" "$list"
"$bin/tavo_bench_startup_viewer" -NOREGISTRY "$list"
i=0
while [ "$i" -lt "$runs" ]; do
    t0=$(now)
    "$bin/tavo_bench_startup_viewer" -NOREGISTRY "$list"
    t1=$(now)
    "$bin/tavo_bench_startup_minimal" "$list"
    t2=$(now)
    "$bin/tavo_bench_startup_viewer" -NOREGISTRY --no-index "$tmp/SCANNED.LST"
    t3=$(now)
    echo $((t1 - t0)) >>"$tmp/viewer.ns"
    echo $((t2 - t1)) >>"$tmp/minimal.ns"
    echo $((t3 - t2)) >>"$tmp/scan.ns"
    i=$((i + 1))
done

v=$(median <"$tmp/viewer.ns")
m=$(median <"$tmp/minimal.ns")
s=$(median <"$tmp/scan.ns")
awk -v v="$v" -v m="$m" -v s="$s" -v n="$runs" -v mb="$size" 'BEGIN {
    printf "list of %s MB; medians of %d runs, whole processes to the first painted window\n", mb, n
    printf "minimal Qt window, reads the list: %7.1f ms\n", m / 1e6
    printf "tavoviewer, index current:         %7.1f ms   %.2fx   goal: at most 1.20x   %s\n", v / 1e6, v / m, (v / m <= 1.2) ? "ok" : "MISSED"
    printf "tavoviewer, first opening (scan):  %7.1f ms   %.2fx\n", s / 1e6, s / m
}'
