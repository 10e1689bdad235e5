#!/bin/sh
# Whole-process time of `tavolist index --rebuild LIST` against `grep -c` of
# the separator lines of the same list: the medians of RUNS runs each, taken
# in turns so that both see the same load, and their ratio. grep writes its
# count to a file: with its output on /dev/null, GNU grep stops at the first
# match.
#
#   bench/tavolist_vs_grep.sh [TAVOLIST] [LIST] [RUNS]
#
# Without a LIST, a list of about 6 MB with 9,000 topics is generated into a
# temporary directory with tavo_genlist (found beside TAVOLIST).
set -eu

tavolist=${1:-build/bin/tavolist}
list=${2:-}
runs=${3:-31}
tmp=$(mktemp -d "${TMPDIR:-/tmp}/tavo-grep-XXXXXX")
trap 'rm -rf "$tmp"' EXIT

if [ -z "$list" ]; then
    list=$tmp/INTERRUP.LST
    "$(dirname "$tavolist")/tavo_genlist" "$list" >/dev/null
fi
cat "$list" >/dev/null # in the page cache for every run

now() { date +%s%N; }
median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

: >"$tmp/tavolist.ns"
: >"$tmp/grep.ns"
i=0
while [ "$i" -lt "$runs" ]; do
    t0=$(now)
    "$tavolist" index --rebuild "$list" >/dev/null
    t1=$(now)
    grep -c -- '^--------' "$list" >"$tmp/grep.out" || : # 1 when none match
    t2=$(now)
    echo $((t1 - t0)) >>"$tmp/tavolist.ns"
    echo $((t2 - t1)) >>"$tmp/grep.ns"
    i=$((i + 1))
done

t=$(median <"$tmp/tavolist.ns")
g=$(median <"$tmp/grep.ns")
awk -v t="$t" -v g="$g" -v n="$runs" 'BEGIN {
    printf "tavolist index --rebuild: %.2f ms   grep -c: %.2f ms   (medians of %d runs)\n", t / 1e6, g / 1e6, n
    printf "tavolist / grep: %.2fx   goal: at most 1.20x   %s\n", t / g, (t / g <= 1.2) ? "ok" : "MISSED"
}'
