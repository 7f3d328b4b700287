#!/usr/bin/env bash
# Presses, in a real window under Xvfb with xdotool, the buttons a player once found dead and
# checks that each now does something: a link handed to the desktop's opener (a stand-in
# xdg-open on PATH records it), a panel shown, a refusal's message on screen, the store
# going back where it came from, the Quit button ending the game with its profile saved.
# The game answers what the test asks of it (rect:, active:, text:, key:, scene) through
# --query-pipe; the presses are the real pointer's. No network: the rewards' check goes to a
# closed loopback port (tests/data/links.json), so Free money is offline.
# Usage: scripts/window_check.sh BUILD/countersteer
set -euo pipefail
binary=$(realpath "${1:?usage: $0 path/to/countersteer}")
here=$(cd "$(dirname "$0")/.." && pwd)
if [ -z "${CS_WINDOW_CHECK_DISPLAY:-}" ]; then
    exec env CS_WINDOW_CHECK_DISPLAY=1 xvfb-run -a -s "-screen 0 1280x720x24" bash "$0" "$binary"
fi

work=$(mktemp -d)
game=""
cleanup() {
    if [ -n "$game" ] && kill -0 "$game" 2>/dev/null; then kill "$game"; fi
    rm -rf "$work"
}
trap cleanup EXIT
mkdir "$work/bin"
printf '#!/bin/sh\necho "$1" >> %s/opened\n' "$work" >"$work/bin/xdg-open"
chmod +x "$work/bin/xdg-open"
touch "$work/opened"
export PATH="$work/bin:$PATH" LIBGL_ALWAYS_SOFTWARE=1 COUNTERSTEER_LINKS="$here/tests/data/links.json"
started=$(date +%s)
checks=0

fail() {
    echo "window check: $*" >&2
    echo "--- the game's log:" >&2
    tail -n 20 "$work/err" >&2 || true
    exit 1
}

# Starts the game on a profile a returning player has, after the prep script's lines.
start() {  # prep-lines...
    rm -f "$work/queries" "$work/out" "$work/err"
    mkfifo "$work/queries"
    printf 'set language 1\nset start_game 1\nset OneGame 1\n' >"$work/prep.txt"
    printf '%s\n' "$@" >>"$work/prep.txt"
    "$binary" --profile "$work/profile.db" --size 1280x720 --script "$work/prep.txt" \
        --query-pipe "$work/queries" >"$work/out" 2>"$work/err" &
    game=$!
    window=$(timeout 30 xdotool search --sync --onlyvisible --name Countersteer | head -n 1) ||
        fail "no window opened"
}

# What the game answers for <what>, as a script's print prints it after "<what> = ".
ask() {
    local what=$1 seen line
    seen=$(wc -l <"$work/out")
    echo "$what" >"$work/queries"
    for _ in $(seq 200); do
        line=$(tail -n "+$((seen + 1))" "$work/out" | grep -m 1 -F -- "$what = " || true)
        if [ -n "$line" ]; then
            echo "${line#"$what = "}"
            return
        fi
        kill -0 "$game" 2>/dev/null || fail "the game ended while asked for $what"
        sleep 0.05
    done
    fail "no answer to $what"
}

expect() {  # what value [seconds]
    local got
    for _ in $(seq $((${3:-2} * 10))); do
        got=$(ask "$1")
        if [ "$got" = "$2" ]; then
            checks=$((checks + 1))
            return
        fi
        sleep 0.1
    done
    fail "$1 is '$got', not '$2'"
}

press_at() {  # x y: the left button down and up there, a few frames apart
    xdotool mousemove --window "$window" "$1" "$2" mousedown 1
    sleep 0.15
    xdotool mouseup 1
    sleep 0.15
}

press() {  # object: where the window draws it
    local rect x y w h
    rect=$(ask "rect:$1")
    [ "$rect" != hidden ] || fail "$1 is not drawn"
    read -r x y w h <<<"$rect"
    press_at $((x + w / 2)) $((y + h / 2))
}

opened() {  # count: the stand-in opener was handed this many addresses in all
    for _ in $(seq 40); do
        [ "$(wc -l <"$work/opened")" -ge "$1" ] && break
        sleep 0.1
    done
    [ "$(wc -l <"$work/opened")" -eq "$1" ] || fail "the opener has $(wc -l <"$work/opened") addresses, not $1"
    checks=$((checks + 1))
}

# Back in the garage: an interstitial may stand in front of it first.
garage() {
    expect scene 0 10
    if [ "$(ask active:advert_skip_btn)" = true ] || [ "$(ask active:advert)" = true ]; then
        expect active:advert_skip_btn true 8
        press advert_skip_btn
    fi
}

start "set car0_buy 1" "set TotalMoney 2000" "scene 0" "frames 2"
expect scene 0 10

# The store links and the follow-us pages open in the browser.
press more_rate_games_btn_1
press more_rate_games_btn_2
opened 2
grep -q "^https://play.google.com/" "$work/opened" || fail "the store links went elsewhere: $(cat "$work/opened")"
press free_money_btn
expect active:free_panel true
for page in Facebook VK INSTA Youtube; do press "$page"; done
opened 6

# Offline, +100 $ says so and pays nothing; no offer pays gold, so no Gold button.
press FreeMoney
expect text:notice_txt "You are offline"
expect active:notice_panel true
expect key:TotalMoney 2000
expect active:FreeGold false
press ClosePanels_1

# A claim at 0 / 3 000 is greyed and deaf.
press achievements_btn
press GetDriftPointReward
expect active:reward_panel false
expect key:achieve_driftpoint 0
press CloseAchievements

# An upgrade asks first; money short, it says why.
press customize_btn
press upgrade_btn
press ShowModification_1
press SpeedUpgrade
expect text:notice_txt "Not enough money for this upgrade"
expect active:upgradeWindow false
press ShowModification_2
press BrakeUpgrade
expect active:upgradeWindow true
press CloseUpgrade
expect active:upgradeWindow false
expect key:Brake0 "<missing>"
press BrakeUpgrade
press BuyUpgrade
expect key:Brake0 1

# Figures shows the car's figures.
press tuning_btn
press details_btn
expect active:details_panel true
[ -n "$(ask text:sprint_tex)" ] || fail "the Figures panel has no 0-100"
press Bumper_F
press CloseTuning
press back_tuning

# The power-up store's OK and BACK (3D buttons, where docs/scripting.md says they are
# drawn) go back to the garage that opened it.
press OpenPowerUps
expect active:Storemenu true 10
press_at 935 495
garage
press OpenPowerUps
expect active:Storemenu true 10
press_at 340 495
garage

# The quick race's More lists the credits.
press OpenQuickRace
expect active:panel_menu true 10
press MoreButton
expect active:Updgrade_panel true
case "$(ask text:account_text)" in Version\ *) checks=$((checks + 1)) ;; *) fail "no version on More" ;; esac
press Updgrade_panel/BackButton
expect active:panel_menu true
press GarageButton
garage

# Quit, from the garage's settings: the game ends by itself, its profile saved.
press setting_btn
press QuitGame
for _ in $(seq 50); do
    kill -0 "$game" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$game" 2>/dev/null && fail "Quit did not end the game"
wait "$game" || fail "the game quit with code $?"
game=""
echo "expect key:Brake0 1" | "$binary" --headless --profile "$work/profile.db" --script - >/dev/null ||
    fail "the upgrade bought before Quit is not in the profile"
checks=$((checks + 2))

# In a run, the steering panel marks the scheme in use from the start; the desktop has no tilt.
start "set TrackMode 1" "scene 1" "frames 2"
expect scene 1 10
press pause
expect active:pause_panel true
press OptionsPanel
expect active:arrow_on true
expect active:tilt_scheme false
press Steer_btn
expect active:steer_on true
expect active:steering true
kill "$game"
wait "$game" 2>/dev/null || true
game=""

echo "window check: $checks checks passed in $(($(date +%s) - started)) s"
