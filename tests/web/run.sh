#!/usr/bin/env bash
# Runs the browser test against build-web/ (build it first: bash scripts/web.sh). Installs the
# pinned playwright-core from package-lock.json when missing; the browser is Debian's chromium.
set -euo pipefail
cd "$(dirname "$0")"
[ -f ../../build-web/index.html ] || { echo "browser test: no build-web/index.html: run bash scripts/web.sh"; exit 1; }
[ -d node_modules/playwright-core ] || npm ci --no-audit --no-fund --silent
node browser_test.mjs "$@"
