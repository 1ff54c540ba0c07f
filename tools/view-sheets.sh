#!/bin/sh
# Draws every view of the screen-shape test (the game scene's menu, dialogs and HUD, the home hub
# and each shell panel, a level with its HUD, win, lost, pause, the rain, the apology bag, the
# start and loading screens) at 1024x768, 1280x720 and 2400x1080 in English and Chinese, and tiles
# each run into contact sheets of six views, three to a row, to look at them all.
# Usage: tools/view-sheets.sh OUT_DIR [TEST_BINARY]   (default build/asan/test_app)
# Sheets are OUT_DIR/<lang>-<shape>-<run>-<n>.png; OUT_DIR/index.txt names the frames on each.
# The 2400x1080 runs have the phone's cutouts (a side inset from the channel, a home bar).
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
out=$1
tests="${2:-$here/build/asan/test_app}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"
: >"$out/index.txt"

for lang in en zh; do
    mkdir -p "$work/$lang"
    # The test keeps its folders (a dump and a screenshot per view) under TMPDIR.
    TMPDIR="$work/$lang" SW_KEEP_TEST_DIRS=1 SW_SHAPES_LANG=$lang "$tests" \
        --gtest_filter='Shapes/ScreenShapes.*/1024x768_*:Shapes/ScreenShapes.*/1280x720_*:Shapes/ScreenShapes.*/2400x1080_*' \
        >"$work/$lang.txt" 2>&1 || { cat "$work/$lang.txt"; exit 1; }
done

for lang in en zh; do
    for shape in 1024x768 1280x720 2400x1080; do
        shrink=2
        [ "$shape" = 2400x1080 ] && shrink=3
        for run in game hub road start; do
            dir=$(ls -d "$work/$lang"/sabrewild-test-*-shapes-"$run-$shape-$lang"-*)
            # shellcheck disable=SC2046 # one frame per word, in frame order
            set -- $(find "$dir" -name '*.png' | sort -V)
            n=0
            while [ $# -gt 0 ]; do
                chunk="" i=0
                while [ $# -gt 0 ] && [ $i -lt 6 ]; do
                    chunk="$chunk $1" i=$((i + 1))
                    shift
                done
                sheet="$out/$lang-$shape-$run-$n.png"
                # shellcheck disable=SC2086 # the chunk's frames are separate arguments
                python3 "$here/tools/tile-png.py" "$sheet" 3 "$shrink" $chunk >/dev/null
                echo "$(basename "$sheet"): frames$(for f in $chunk; do printf ' %s' "$(basename "$f" .png)"; done)" \
                    >>"$out/index.txt"
                n=$((n + 1))
            done
        done
    done
done
echo "wrote $(wc -l <"$out/index.txt") sheets to $out (see $out/index.txt)"
