#!/bin/sh
# Whole-process time of `tavolist find LIST TEXT` against `grep -c -i -F TEXT`
# on the same list: the medians of RUNS runs each, taken in turns so that both
# see the same load, and their ratio. The find opens the list from its index,
# which is written once before the timed runs, and searches the identifiers and
# titles (case ignored); grep counts the lines of the whole text holding TEXT.
#
#   bench/find_vs_grep.sh [TAVOLIST] [LIST] [RUNS] [TEXT]
#
# Without a LIST (or with an empty one), a list of about 6 MB with 9,000
# topics is generated into a temporary directory with tavo_genlist (found
# beside TAVOLIST). TEXT defaults to "video mode", which the generated list
# holds in 393 titles.
set -eu

tavolist=${1:-build/bin/tavolist}
list=${2:-}
runs=${3:-31}
text=${4:-video mode}
tmp=$(mktemp -d "${TMPDIR:-/tmp}/tavo-find-XXXXXX")
trap 'rm -rf "$tmp"' EXIT

if [ -z "$list" ]; then
    list=$tmp/INTERRUP.LST
    "$(dirname "$tavolist")/tavo_genlist" "$list" >/dev/null
fi
cat "$list" >/dev/null # in the page cache for every run
"$tavolist" index "$list" >/dev/null # a current index for every find
found=$("$tavolist" find "$list" "$text" | wc -l)
lines=$(grep -c -i -F -- "$text" "$list" || true)

now() { date +%s%N; }
median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

: >"$tmp/find.ns"
: >"$tmp/grep.ns"
i=0
while [ "$i" -lt "$runs" ]; do
    t0=$(now)
    "$tavolist" find "$list" "$text" >/dev/null || true
    t1=$(now)
    grep -c -i -F -- "$text" "$list" >/dev/null || true
    t2=$(now)
    echo $((t1 - t0)) >>"$tmp/find.ns"
    echo $((t2 - t1)) >>"$tmp/grep.ns"
    i=$((i + 1))
done

t=$(median <"$tmp/find.ns")
g=$(median <"$tmp/grep.ns")
awk -v t="$t" -v g="$g" -v n="$runs" -v f="$found" -v l="$lines" -v x="$text" 'BEGIN {
    printf "\"%s\": tavolist find %d topics, grep -c %d lines\n", x, f, l
    printf "tavolist find: %.2f ms   grep -c: %.2f ms   (medians of %d runs)\n", t / 1e6, g / 1e6, n
    printf "tavolist / grep: %.2fx   goal: at most 1.50x   %s\n", t / g, (t / g <= 1.5) ? "ok" : "MISSED"
}'
