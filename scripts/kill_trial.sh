#!/usr/bin/env bash
# The long SIGKILL trial: a game writing its profile is killed at random moments, 1000 times
# unless told otherwise (extra arguments go to countersteer_kill_trial: --trials N --seed S).
# Prints the trials and the failures; exits 1 when a trial lost a write or broke the file.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh >/dev/null
exec ./build/countersteer_kill_trial --trials 1000 "$@"
