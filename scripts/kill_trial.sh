#!/usr/bin/env bash
# The long SIGKILL trials. First a game writing its profile is killed at random moments, 1000
# times; then a game running a loop of every kind of sale, claim and run pay is killed after
# each of its writes, at 2000 random moments, and run on a disk that fills at each write
# (extra arguments go to both runs of countersteer_kill_trial: --seed S). Prints the trials and
# the failures; exits 1 when a trial lost a write, broke the file or left a sale half made.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh >/dev/null
./build/countersteer_kill_trial --trials 1000 "$@"
exec ./build/countersteer_kill_trial --purchases --trials 2000 --max-delay-ms 2 "$@"
