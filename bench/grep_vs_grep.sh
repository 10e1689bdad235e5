#!/bin/sh
# Whole-process time of `tavolist grep` against `grep -c` of the same text
# on the same list: a literal with and without ignoring case (grep -F), and
# a regular expression (grep -E). The medians of RUNS runs each, taken in
# turns so that both see the same load, and their ratios. Each writes to a
# new file (removed between runs, untimed): with its output on /dev/null GNU
# grep stops at the first match, as with -q, and reads no further.
#
#   bench/grep_vs_grep.sh [TAVOLIST] [LIST] [RUNS] [TEXT...]
#
# Each TEXT is searched as a literal both ways (default "INT 2F"); the
# regular expression is always the same one.
#
# Without a LIST, a list of about 6 MB with 9,000 topics is generated into a
# temporary directory with tavo_genlist (found beside TAVOLIST), and indexed
# once, as the viewer leaves it.
set -eu

tavolist=${1:-build/bin/tavolist}
list=${2:-}
runs=${3:-31}
[ $# -gt 3 ] && shift 3 || set -- "INT 2F"
tmp=$(mktemp -d "${TMPDIR:-/tmp}/tavo-grep-XXXXXX")
trap 'rm -rf "$tmp"' EXIT

if [ -z "$list" ]; then
    list=$tmp/INTERRUP.LST
    "$(dirname "$tavolist")/tavo_genlist" "$list" >/dev/null
fi
"$tavolist" index "$list" >/dev/null
cat "$list" >/dev/null # in the page cache for every run

now() { date +%s%N; }
median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# compare NAME GOAL "TAVOLIST ARGS" "GREP ARGS" TEXT
compare() {
    name=$1 goal=$2 targs=$3 gargs=$4 text=$5
    : >"$tmp/t.ns"
    : >"$tmp/g.ns"
    i=0
    while [ "$i" -lt "$runs" ]; do
        rm -f "$tmp/out"
        t0=$(now)
        # shellcheck disable=SC2086
        "$tavolist" grep $targs "$list" "$text" >"$tmp/out" || true
        t1=$(now)
        rm -f "$tmp/out"
        t2=$(now)
        # shellcheck disable=SC2086
        grep -c $gargs -- "$text" "$list" >"$tmp/out" || true
        t3=$(now)
        echo $((t1 - t0)) >>"$tmp/t.ns"
        echo $((t3 - t2)) >>"$tmp/g.ns"
        i=$((i + 1))
    done
    t=$(median <"$tmp/t.ns")
    g=$(median <"$tmp/g.ns")
    awk -v name="$name" -v t="$t" -v g="$g" -v goal="$goal" 'BEGIN {
        printf "%-36s tavolist grep %6.2f ms   grep -c %6.2f ms   %.2fx (goal at most %.1fx) %s\n",
            name, t / 1e6, g / 1e6, t / g, goal, (t / g <= goal) ? "ok" : "MISSED"
    }'
}

echo "$(wc -c <"$list") bytes; medians of $runs runs"
for text in "$@"; do
    hits=$(grep -c -F -- "$text" "$list" || true)
    compare "\"$text\" ($hits lines), case ignored" 1.0 "" "-F -i" "$text"
    compare "\"$text\", case kept" 1.0 "--case" "-F" "$text"
done
compare "regular expression" 1.5 "--case --regex" "-E" "INT 2F/AX=[0-9A-F]{4}h"
