#!/bin/sh
# Remakes the README screenshots docs/hud.png and docs/main-menu.png with the game's own
# --screenshot-at, headless, from a fixed seed and step so every run draws the same scenes.
# Usage: tools/screenshots.sh [GAME_BINARY]   (default build/sabrewild; `make build` makes it)
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
game="${1:-$here/build/sabrewild}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Start a game, bite the wolf that comes, walk to its carcass with the joystick and hold to eat:
# the HUD is shot mid-meal, with its bars, experience and the eat button's fill on screen.
cat >"$work/script.txt" <<'SCRIPT'
2 click MsgPanel/Form/Window/OkBtn
5 click GameStart_BTN/GameStart_BTN
200 click Skill/Attack_BTN
212 click Skill/Attack_BTN
224 click Skill/Attack_BTN
236 click Skill/Attack_BTN
248 click Skill/Attack_BTN
260 click Skill/Attack_BTN
272 click Skill/Attack_BTN
284 click Skill/Attack_BTN
296 click Skill/Attack_BTN
320 pointer-down 176 552
321 pointer-move 280 552
345 pointer-move 176 440
356 pointer-up 176 440
362 press Eat_BTN
SCRIPT

# The main menu on its own: the game scene's notice is read and closed first.
printf '12 click MsgPanel/Form/Window/OkBtn\n' >"$work/menu.txt"

mkdir -p "$here/docs"
"$game" --headless --scene Main --window 1280x720 --dt 0.05 --seed 1 --lang en --frames 40 \
    --data-dir "$work/menu-data" --script "$work/menu.txt" \
    --screenshot-at "40:$here/docs/main-menu.png" >"$work/out.txt" 2>&1 ||
    { cat "$work/out.txt"; exit 1; }
"$game" --headless --scene Main --window 1280x720 --dt 0.05 --seed 1 --lang en --frames 372 \
    --data-dir "$work/data" --script "$work/script.txt" \
    --screenshot-at "372:$here/docs/hud.png" >"$work/out.txt" 2>&1 ||
    { cat "$work/out.txt"; exit 1; }
echo "wrote $here/docs/main-menu.png and $here/docs/hud.png"
