#!/bin/sh
# Shoots a run of frames of the game, headless, and tiles them into one PNG, four to a row, in
# frame order (left to right, then down), to look at a motion frame by frame (a strike, a meal, a bite landing).
# Usage: tools/contact-sheet.sh OUT.png SCRIPT FIRST COUNT STEP [GAME_FLAGS...]
#   SCRIPT is a --script file (docs/running.md); frames FIRST, FIRST+STEP, ... COUNT of them.
#   GAME_FLAGS go to the game as they are (--window, --lang, --dt, --seed; --scene Main by default).
# The tiling is tools/tile-png.py (plain Python). The game binary is $SABREWILD, default
# build/sabrewild.
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
game="${SABREWILD:-$here/build/sabrewild}"
out=$1 script=$2 first=$3 count=$4 step=$5
shift 5
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

shots="" frame=$first i=0
while [ "$i" -lt "$count" ]; do
    shots="$shots --screenshot-at $frame:$work/$(printf %03d "$i").png"
    frame=$((frame + step)) i=$((i + 1))
done
last=$((frame - step))
# shellcheck disable=SC2086 # the shots are separate flags
"$game" --headless --scene Main --seed 1 --dt 0.05 --lang en --data-dir "$work/data" --script "$script" \
    --frames "$last" $shots "$@" >"$work/out.txt" 2>&1 || { cat "$work/out.txt"; exit 1; }

mkdir -p "$(dirname "$out")"
# Four to a row, half their size, in frame order.
python3 "$here/tools/tile-png.py" "$out" 4 2 "$work"/[0-9]*.png
