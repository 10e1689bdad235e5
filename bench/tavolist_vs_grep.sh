#!/bin/sh
# Whole-process time of `tavolist index --rebuild LIST` against `grep -c` of
# the separator lines of the same list: the medians of RUNS runs each, taken
# in turns so that both see the same load, and their ratio; wall time, and
# CPU time (user and system, as the kernel accounts them) beside it, which a
# shared machine's load and disk disturb less. grep writes its count to a
# file: with its output on /dev/null, GNU grep stops at the first match.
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

python3 - "$tavolist" "$list" "$runs" "$tmp/grep.out" <<'EOF'
import os, statistics, subprocess, sys, time

tavolist, listPath, runs, grepOut = sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4]

def run(argv, out):
    start = time.monotonic()
    with open(out, "wb") as sink:
        child = subprocess.Popen(argv, stdout=sink)
        _, status, usage = os.wait4(child.pid, 0)
    wall = time.monotonic() - start
    if os.waitstatus_to_exitcode(status) not in (0, 1):  # grep gives 1 when nothing matches
        sys.exit(f"{argv[0]} failed")
    return wall, usage.ru_utime + usage.ru_stime

a, b = [], []
run([tavolist, "index", "--rebuild", listPath], os.devnull)  # a warm-up, the index in place
for _ in range(runs):
    a.append(run([tavolist, "index", "--rebuild", listPath], os.devnull))
    b.append(run(["grep", "-c", "--", "^--------", listPath], grepOut))

for i, what in ((0, "wall"), (1, "CPU")):
    ta = statistics.median(x[i] for x in a)
    tb = statistics.median(x[i] for x in b)
    verdict = "ok" if ta / tb <= 1.2 else "MISSED"
    print(f"{what}: tavolist index --rebuild {ta * 1e3:.2f} ms   grep -c {tb * 1e3:.2f} ms   "
          f"{ta / tb:.2f}x (goal at most 1.20x: {verdict}; medians of {runs} runs)")
EOF
