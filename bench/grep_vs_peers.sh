#!/bin/sh
# Whole-process time of `tavolist grep` against the peers a user would pick
# instead, GNU grep and ripgrep, on the same list: counting (`--count`
# against `grep -c`, `rg -c`) and printing the matching lines with their
# numbers into a file (`tavolist grep` against `grep -n`, `rg -n`). Each
# case is run RUNS times, the tools in turns so that all see the same load;
# the medians and the ratios tavolist / peer are printed. A peer that is not
# installed is skipped (ripgrep: apt-get install ripgrep; it is no build
# dependency).
#
#   bench/grep_vs_peers.sh [TAVOLIST] [LIST] [RUNS]
#
# Without a LIST, a list of the real one's shape (5.7 MB, 9,000 topics) is
# generated into a temporary directory with tavo_genlist (found beside
# TAVOLIST); `tavo_genlist --real-shape --size-mb 150 LIST` gives a larger one.
set -eu

tavolist=${1:-build/bin/tavolist}
list=${2:-}
runs=${3:-21}
tmp=$(mktemp -d "${TMPDIR:-/tmp}/tavo-peers-XXXXXX")
trap 'rm -rf "$tmp"' EXIT

if [ -z "$list" ]; then
    list=$tmp/INTERRUP.LST
    "$(dirname "$tavolist")/tavo_genlist" --real-shape "$list" >/dev/null
fi
cat "$list" >/dev/null # in the page cache for every run

peers=""
command -v grep >/dev/null 2>&1 && peers="$peers grep"
command -v rg >/dev/null 2>&1 && peers="$peers rg"
[ -n "$peers" ] || { echo "neither grep nor rg is installed: nothing to compare with"; exit 0; }

now() { date +%s%N; }
median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# time_of FILE COMMAND...: runs the command once into $tmp/out, appends its ns to FILE.
time_of() {
    file=$1
    shift
    rm -f "$tmp/out"
    t0=$(now)
    "$@" >"$tmp/out" 2>/dev/null || true
    t1=$(now)
    echo $((t1 - t0)) >>"$file"
}

# compare NAME MODE TEXT "TAVOLIST OPTIONS" "GREP OPTIONS" "RG OPTIONS"
# MODE is count or lines.
compare() {
    name=$1 mode=$2 text=$3 topts=$4 gopts=$5 ropts=$6
    : >"$tmp/t.ns"
    for p in $peers; do : >"$tmp/$p.ns"; done
    i=0
    while [ "$i" -lt "$runs" ]; do
        if [ "$mode" = count ]; then
            # shellcheck disable=SC2086
            time_of "$tmp/t.ns" "$tavolist" grep --count $topts "$list" "$text"
        else
            # shellcheck disable=SC2086
            time_of "$tmp/t.ns" "$tavolist" grep $topts "$list" "$text"
        fi
        for p in $peers; do
            flag=-c
            [ "$mode" = lines ] && flag=-n
            if [ "$p" = grep ]; then
                # shellcheck disable=SC2086
                time_of "$tmp/grep.ns" grep $flag $gopts -- "$text" "$list"
            else
                # shellcheck disable=SC2086
                time_of "$tmp/rg.ns" rg --no-config $flag $ropts -- "$text" "$list"
            fi
        done
        i=$((i + 1))
    done
    t=$(median <"$tmp/t.ns")
    line=$(printf '%-44s tavolist %8.2f ms' "$name" "$(echo "$t" | awk '{ print $1 / 1e6 }')")
    for p in $peers; do
        v=$(median <"$tmp/$p.ns")
        line="$line$(awk -v p="$p" -v t="$t" -v v="$v" 'BEGIN { printf "   %s %8.2f ms %5.2fx", p, v / 1e6, t / v }')"
    done
    echo "$line"
}

echo "$(wc -c <"$list") bytes; medians of $runs runs; ratios are tavolist / peer (goal: at most 1.00x)"
for mode in count lines; do
    compare "$mode: \"AX\", case ignored" "$mode" AX "" "-i -F" "-i -F"
    compare "$mode: \"AX\", case kept" "$mode" AX "--case" "-F" "-F"
    compare "$mode: INT 2F/AX=[0-9A-F]{4}h, case kept" "$mode" 'INT 2F/AX=[0-9A-F]{4}h' "--case --regex" "-E" ""
    compare "$mode: INT 2F/AX=[0-9A-F]{4}h, case ignored" "$mode" 'INT 2F/AX=[0-9A-F]{4}h' "--regex" "-i -E" "-i"
    compare "$mode: \"FENMIR\" (rare), case ignored" "$mode" FENMIR "" "-i -F" "-i -F"
    compare "$mode: \"FENMIR\" (rare), case kept" "$mode" FENMIR "--case" "-F" "-F"
    compare "$mode: \"zqxv\" (absent), case ignored" "$mode" zqxv "" "-i -F" "-i -F"
    compare "$mode: \"zqxv\" (absent), case kept" "$mode" zqxv "--case" "-F" "-F"
done
