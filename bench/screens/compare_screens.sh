#!/bin/bash
# Screenshots of the viewer from two builds, compared pixel by pixel: for
# checking that a change meant to move code, not pixels, moved none.
#
#   bench/screens/compare_screens.sh [options] BUILD_A BUILD_B   # shots of both, compared
#   bench/screens/compare_screens.sh [options] --shots BUILD      # shots of one build only
#
# BUILD is a build folder (its bin/tavoviewer is run; RelWithDebInfo, no
# tests or benchmarks needed: `cmake --build BUILD --target tavo_runtime`).
# Options:
#   -o DIR         where the PNGs go (default: a new folder under $TMPDIR);
#                  DIR/a, DIR/b hold the shots, DIR/diff the differences in red
#   -d :N          the X display of the Xvfb server the script starts (default :99)
#   --help-file F  both builds read the help file F instead of their own, so the
#                  help window compares its layout alone, not the help's text
#   --pane         instead of the shots below, the topic pane's: for each of the
#                  pane's font sizes 8 and 14 and each code page (437, 1252), set
#                  in the viewer's settings before it starts, five shots of the
#                  list's copy with high bytes in topic 100E (see "Pane shots")
#
# Each build runs once, under an Xvfb server of its own (1280x1024x24,
# 96 dpi, no window manager), with HOME, XDG_CONFIG_HOME, XDG_CACHE_HOME and
# XDG_DATA_HOME in a fresh temporary folder and LC_ALL=C.UTF-8, so no setting
# or language can differ; it opens a copy of samples/INTERRUP.LST (the list
# folder holds copies of all of samples/*.LST) and is resized to 1000x800.
# Shots of the whole screen, in this order, one run:
#   1_topic   topic 100E shown (three Down keys in the topics grid)
#   2_link    after clicking its link "INT 21/AH=09h" (shows topic 2109)
#   3_search  the search of all topics (Ctrl+Shift+F) done for "cursor"
#   4_help    the help window (F1)
# and, since the window wires them too:
#   5_back    the help closed (Esc), the tool bar's Back button clicked (100E)
#   6_find    the find (Ctrl+F) done for "mouse" (shows topic 330000)
#   7_file_menu  the File menu open (clicked)
#   8_find_text  the find in the current topic's text done for "cursor"
# Every shot is taken once the screen has stopped changing (the same pixels
# over 1.2 s, longer than a caret's blink), not after a fixed sleep; the
# mouse is parked outside the window, so no hover or tooltip shows. A step
# whose expected window title does not come says so and the run goes on.
# Pane shots (--pane), one run a size and code page, named SIZE_PAGE_*:
#   1_topic   topic 100E (formatted, links, bytes 0x84 0x8E 0xE1 0xB0-0xB2 0xDB)
#   2_select  a drag selection over its first lines
#   3_tab     a click in the pane, then Tab: its first link selected
#   4_follow  Enter on it: the link followed (a table of the same topic)
#   5_mark    the search of all topics for "cursor", its second hit opened:
#             the hit marked in the pane
# Then `compare -metric AE` (pixels that differ) for each pair, and the
# main window's titles at each shot (titles.txt); the exit status is 1
# when anything differs, 2 on an error.
#
# Needs Xvfb (xvfb), xdotool and ImageMagick (import, compare): installed
# with apt-get when missing and the script may (root or sudo), else named.
set -u

out=""
display=":99"
help_file=""
shots_only=0
pane=0
while [ $# -gt 0 ]; do
    case "$1" in
        -o) out=$2; shift 2 ;;
        -d) display=$2; shift 2 ;;
        --help-file) help_file=$(realpath "$2"); shift 2 ;;
        --pane) pane=1; shift ;;
        --shots) shots_only=1; shift ;;
        -h|--help) sed -n '2,/^set -u/p' "$0" | sed '$d; s/^# \{0,1\}//'; exit 0 ;;
        *) break ;;
    esac
done
if [ "$shots_only" = 1 ] && [ $# -eq 1 ]; then
    builds=("$1")
elif [ "$shots_only" = 0 ] && [ $# -eq 2 ]; then
    builds=("$1" "$2")
else
    echo "usage: $0 [-o DIR] [-d :N] [--help-file F] [--pane] BUILD_A BUILD_B | --shots BUILD" >&2
    exit 2
fi

here=$(cd "$(dirname "$0")" && pwd)
samples=$(cd "$here/../../samples" && pwd)

need=""
command -v Xvfb >/dev/null || need="$need xvfb"
command -v xdotool >/dev/null || need="$need xdotool"
{ command -v import >/dev/null && command -v compare >/dev/null; } || need="$need imagemagick"
if [ -n "$need" ]; then
    sudo=""; [ "$(id -u)" = 0 ] || sudo=sudo
    if [ -z "$sudo" ] || command -v sudo >/dev/null; then
        echo "Installing:$need"
        $sudo apt-get update -qq && DEBIAN_FRONTEND=noninteractive \
            $sudo apt-get install -y -qq --no-install-recommends $need >/dev/null
    fi
    for c in Xvfb xdotool import compare; do
        command -v $c >/dev/null || { echo "needed: xvfb, xdotool, imagemagick ($c is missing)" >&2; exit 2; }
    done
fi

for b in "${builds[@]}"; do
    [ -x "$b/bin/tavoviewer" ] || { echo "no viewer at $b/bin/tavoviewer" >&2; exit 2; }
done
if [ -e "/tmp/.X${display#:}-lock" ]; then
    echo "display $display is in use; give a free one with -d" >&2
    exit 2
fi

[ -n "$out" ] || out=$(mktemp -d "${TMPDIR:-/tmp}/tavo-screens-XXXXXX")
mkdir -p "$out"
out=$(cd "$out" && pwd)
tmp=$(mktemp -d "${TMPDIR:-/tmp}/tavo-screens-run-XXXXXX")
xvfb=""
viewer=""
cleanup() {
    [ -n "$viewer" ] && kill "$viewer" 2>/dev/null
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
    rm -rf "$tmp"
}
trap cleanup EXIT
export DISPLAY=$display

# The screen's pixels, hashed: cheap enough to poll.
screen_hash() { import -window root rgb:- 2>/dev/null | md5sum; }

# Waits until the screen shows the same pixels for 1.2 s (7 grabs 0.2 s
# apart); gives up after 15 s and says so, leaving the last frame.
wait_idle() {
    local last="" same=0 n=0 h
    while [ $n -lt 75 ]; do
        h=$(screen_hash)
        if [ "$h" = "$last" ]; then same=$((same + 1)); else same=0; last=$h; fi
        [ $same -ge 6 ] && return 0
        n=$((n + 1))
        sleep 0.2
    done
    echo "  ${1:-a step}: the screen never settled (a blinking caret?)"
    return 1
}

# The same, where a text box has the focus and its caret blinks: grabs
# that differ in at most 40 pixels (a caret is 1 by 15 or so) count as one.
wait_idle_caret() {
    local same=0 n=0 ae
    import -window root "$tmp/last.png"
    while [ $n -lt 75 ]; do
        sleep 0.2
        import -window root "$tmp/now.png"
        ae=$(compare -metric AE "$tmp/last.png" "$tmp/now.png" null: 2>&1)
        if [ "${ae%%.*}" -le 40 ] 2>/dev/null; then same=$((same + 1)); else same=0; fi
        mv "$tmp/now.png" "$tmp/last.png"
        [ $same -ge 6 ] && return 0
        n=$((n + 1))
    done
    echo "  ${1:-a step}: the screen never settled"
    return 1
}

# Waits up to 10 s for the window W's title to match the pattern.
wait_title() {
    local w=$1 pattern=$2 n=0
    while [ $n -lt 50 ]; do
        case "$(xdotool getwindowname "$w" 2>/dev/null)" in $pattern) return 0 ;; esac
        n=$((n + 1))
        sleep 0.2
    done
    echo "  the title never became '$pattern': '$(xdotool getwindowname "$w" 2>/dev/null)'"
    return 1
}

park_mouse() { xdotool mousemove 1279 1023; }

# Takes the shot $2 once the screen is idle; notes the main window W's
# title (not drawn without a window manager) in titles.txt beside it.
shot() {
    local w=$1 file=$2
    wait_idle "$(basename "$file" .png)"
    import -window root "$file"
    echo "$(basename "$file" .png): $(xdotool getwindowname "$w")" >>"$(dirname "$file")/titles.txt"
    echo "  $(basename "$file")"
}

# Starts build $1 under a fresh Xvfb with fresh settings (their [Config]
# lines $3, may be empty) on copies of the sample lists (topic 100E given
# high bytes when $4 is 1), results into folder $2; sets w, the main window.
start_viewer() {
    local build=$1 dest=$2 config=$3 high=$4 run bin
    run=$(mktemp -d "$tmp/run-XXXXXX")
    mkdir -p "$run/home" "$run/config" "$run/cache" "$run/data" "$run/runtime" "$run/lists" "$dest"
    chmod 700 "$run/runtime"
    cp "$samples"/*.LST "$run/lists/"
    if [ "$high" = 1 ]; then
        # Bytes that differ between the code pages (CP437: a umlaut, A umlaut,
        # sharp s, shades and a block), written into a line of topic 100E.
        LC_ALL=C sed -i "s/^\t  scrolling the screen when/\t  scrolling $(printf '\204\216\341 \260\261\262\333') the screen when/" \
            "$run/lists/INTERRUP.LST"
    fi
    if [ -n "$config" ]; then
        mkdir -p "$run/config/Merrowin/TAVO Viewer"
        printf '[Config]\n%s\n' "$config" >"$run/config/Merrowin/TAVO Viewer/1B.ini"
    fi
    bin=$(cd "$build/bin" && pwd)
    if [ -n "$help_file" ]; then
        # The viewer reads the help file beside its program.
        mkdir "$run/bin"
        cp -l "$bin/tavoviewer" "$run/bin/" 2>/dev/null || cp "$bin/tavoviewer" "$run/bin/"
        [ -d "$bin/translations" ] && cp -r "$bin/translations" "$run/bin/"
        cp "$help_file" "$run/bin/TAVOVIEW.HLP"
        bin=$run/bin
    fi

    Xvfb "$display" -screen 0 1280x1024x24 -dpi 96 -nolisten tcp -s 0 >"$run/xvfb.log" 2>&1 &
    xvfb=$!
    local n=0
    until kill -0 "$xvfb" 2>/dev/null && [ -e "/tmp/.X${display#:}-lock" ] &&
        xdotool getmouselocation >/dev/null 2>&1; do
        n=$((n + 1))
        if [ $n -ge 100 ] || ! kill -0 "$xvfb" 2>/dev/null; then
            echo "Xvfb did not start on $display:" >&2; cat "$run/xvfb.log" >&2; exit 2
        fi
        sleep 0.1
    done
    park_mouse

    (cd "$run/lists" && exec env -i PATH="$PATH" DISPLAY="$display" QT_QPA_PLATFORM=xcb \
        HOME="$run/home" XDG_CONFIG_HOME="$run/config" XDG_CACHE_HOME="$run/cache" \
        XDG_DATA_HOME="$run/data" XDG_RUNTIME_DIR="$run/runtime" LANG=C.UTF-8 LC_ALL=C.UTF-8 \
        "$bin/tavoviewer" "$run/lists/INTERRUP.LST") >>"$dest/viewer.log" 2>&1 &
    viewer=$!
    w=$(timeout 30 xdotool search --sync --onlyvisible --name ' - TAVO Viewer$' | head -n 1)
    [ -n "$w" ] || { echo "no main window came; see $dest/viewer.log" >&2; exit 2; }
    wait_title "$w" 'INTERRUP.LST - * - TAVO Viewer'
    xdotool windowsize "$w" 1000 800
    xdotool windowfocus --sync "$w"
    wait_idle start
}

stop_viewer() {
    kill "$viewer" 2>/dev/null; wait "$viewer" 2>/dev/null; viewer=""
    kill "$xvfb" 2>/dev/null; wait "$xvfb" 2>/dev/null; xvfb=""
}

# Runs build $1 and writes its shots into folder $2.
take_shots() {
    local build=$1 dest=$2 w
    mkdir -p "$dest"
    rm -f "$dest/titles.txt" "$dest/viewer.log"
    start_viewer "$build" "$dest" "" 0

    xdotool key Down Down Down
    wait_title "$w" '* - 100E - *'
    shot "$w" "$dest/1_topic.png"

    # "INT 21/AH=09h" on the SeeAlso line of topic 100E, in window coordinates.
    xdotool mousemove --window "$w" 153 695 click 1
    park_mouse
    wait_title "$w" '* - 2109 - *'
    shot "$w" "$dest/2_link.png"

    xdotool key ctrl+shift+f
    wait_idle_caret "the search dock"
    xdotool type --delay 20 cursor
    xdotool key Return
    shot "$w" "$dest/3_search.png"

    xdotool key F1
    timeout 10 xdotool search --sync --onlyvisible --name '^TAVO Viewer Help$' >/dev/null ||
        echo "  no help window came"
    shot "$w" "$dest/4_help.png"

    # Beyond the four: history, the find and a menu, which the window wires.
    xdotool key Escape
    wait_idle "the help closed"
    # The tool bar's Back button, in window coordinates.
    xdotool mousemove --window "$w" 563 33 click 1
    park_mouse
    wait_title "$w" '* - 100E - *'
    shot "$w" "$dest/5_back.png"

    xdotool key ctrl+f
    timeout 10 xdotool search --sync --onlyvisible --name '^Find$' >/dev/null ||
        echo "  no find window came"
    wait_idle_caret "the find window"
    xdotool type --delay 20 mouse
    xdotool key Return
    wait_title "$w" '* - 330000 - *'
    shot "$w" "$dest/6_find.png"

    xdotool mousemove --window "$w" 12 4 click 1
    park_mouse
    shot "$w" "$dest/7_file_menu.png"
    xdotool key Escape
    wait_idle "the menu closed"

    # The find in the shown topic's text: its scope is the third stop after the text.
    xdotool key ctrl+f
    timeout 10 xdotool search --sync --onlyvisible --name '^Find$' >/dev/null ||
        echo "  no find window came"
    wait_idle_caret "the find window"
    xdotool type --delay 20 cursor
    xdotool key Tab Tab Tab Down Return
    shot "$w" "$dest/8_find_text.png"
    stop_viewer
}

# Runs build $1 once for each pane size and code page, its pane shots into $2.
take_pane_shots() {
    local build=$1 dest=$2 w size page p
    mkdir -p "$dest"
    rm -f "$dest/titles.txt" "$dest/viewer.log"
    for size in 8 14; do
        for page in 437 1252; do
            p="$dest/${size}_${page}"
            start_viewer "$build" "$dest" "$(printf 'topicfontsize=%s\nlistcodepage=%s' "$size" "$page")" 1
            xdotool key Down Down Down
            wait_title "$w" '* - 100E - *'
            shot "$w" "${p}_1_topic.png"
            # In the pane, window coordinates: from its first lines down two or three.
            xdotool mousemove --window "$w" 40 590 mousedown 1 mousemove --window "$w" 120 600 \
                mousemove --window "$w" 260 625 mouseup 1
            park_mouse
            shot "$w" "${p}_2_select.png"
            xdotool mousemove --window "$w" 600 700 click 1
            park_mouse
            xdotool key Tab
            shot "$w" "${p}_3_tab.png"
            xdotool key Return
            shot "$w" "${p}_4_follow.png"
            xdotool key ctrl+shift+f
            wait_idle_caret "the search dock"
            xdotool type --delay 20 cursor
            xdotool key Return
            wait_idle_caret "the search"
            xdotool key Down Return
            shot "$w" "${p}_5_mark.png"
            stop_viewer
        done
    done
}

if [ "$pane" = 1 ]; then
    names=""
    for size in 8 14; do
        for page in 437 1252; do
            for s in 1_topic 2_select 3_tab 4_follow 5_mark; do names="$names ${size}_${page}_$s"; done
        done
    done
    take=take_pane_shots
else
    names="1_topic 2_link 3_search 4_help 5_back 6_find 7_file_menu 8_find_text"
    take=take_shots
fi
echo "shots of ${builds[0]}"
$take "${builds[0]}" "$out/a"
[ "$shots_only" = 1 ] && { echo "in $out/a"; exit 0; }
echo "shots of ${builds[1]}"
$take "${builds[1]}" "$out/b"

mkdir -p "$out/diff"
status=0
printf '%-12s %s\n' shot "AE (pixels that differ)"
for s in $names; do
    ae=$(compare -metric AE "$out/a/$s.png" "$out/b/$s.png" "$out/diff/$s.png" 2>&1 >/dev/null)
    [ "$ae" = 0 ] || status=1
    printf '%-12s %s\n' "$s" "$ae"
done
if ! diff -u "$out/a/titles.txt" "$out/b/titles.txt" >"$out/diff/titles.diff"; then
    echo "the window titles differ:"; cat "$out/diff/titles.diff"; status=1
fi
echo "shots in $out/a and $out/b, differences in $out/diff"
exit $status
