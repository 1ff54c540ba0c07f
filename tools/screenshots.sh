#!/bin/sh
# Remakes the README screenshots docs/main-menu.png and the HUD's docs/hud.png (16:9),
# docs/hud-4x3.png (1024x768) and docs/hud-phone.png (2400x1080) with the game's own
# --screenshot-at, headless, from a fixed seed and step so every run draws the same scenes.
# Usage: tools/screenshots.sh [GAME_BINARY]   (default build/sabrewild; `make build` makes it)
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
game="${1:-$here/build/sabrewild}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Start a game, bite at what comes, walk on with the joystick and hold to eat where a carcass
# lies: the HUD is shot in play, with its bars, experience and minimap on screen. The
# joystick lies 176 x 168 canvas units in from the lower-left corner; the canvas holds 1280 x 720
# units (the smaller factor of the two), so one script serves every shape: $1 is the factor,
# $2 the screen's height.
hud_script() {
    awk -v s="$1" -v h="$2" 'BEGIN {
        x = 176 * s; y = h - 168 * s
        print "2 click MsgPanel/Form/Window/OkBtn"
        print "5 click GameStart_BTN/GameStart_BTN"
        for (f = 200; f <= 296; f += 12) print f " click Skill/Attack_BTN"
        printf "320 pointer-down %d %d\n", x, y
        printf "321 pointer-move %d %d\n", x + 104 * s, y
        printf "345 pointer-move %d %d\n", x, y - 112 * s
        printf "356 pointer-up %d %d\n", x, y - 112 * s
        print "362 press Eat_BTN"
    }'
}

# The main menu on its own: the game scene's notice is read and closed first.
printf '12 click MsgPanel/Form/Window/OkBtn\n' >"$work/menu.txt"

mkdir -p "$here/docs"
"$game" --headless --scene Main --window 1280x720 --dt 0.05 --seed 1 --lang en --frames 40 \
    --data-dir "$work/menu-data" --script "$work/menu.txt" \
    --screenshot-at "40:$here/docs/main-menu.png" >"$work/out.txt" 2>&1 ||
    { cat "$work/out.txt"; exit 1; }
# The HUD at 16:9, at 4:3 and on a tall phone.
for shot in 1280x720:1:hud 1024x768:0.8:hud-4x3 2400x1080:1.5:hud-phone; do
    size=${shot%%:*}
    rest=${shot#*:}
    hud_script "${rest%%:*}" "${size#*x}" >"$work/script.txt"
    "$game" --headless --scene Main --window "$size" --dt 0.05 --seed 1 --lang en --frames 372 \
        --data-dir "$work/data-$size" --script "$work/script.txt" \
        --screenshot-at "372:$here/docs/${rest#*:}.png" >"$work/out.txt" 2>&1 ||
        { cat "$work/out.txt"; exit 1; }
done
echo "wrote $here/docs/main-menu.png, hud.png, hud-4x3.png and hud-phone.png"
