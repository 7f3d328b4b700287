#!/usr/bin/env bash
# Runs the browser tests against build-web/ (build it first: bash scripts/web.sh): the game, then
# how it is delivered. Installs the pinned playwright-core from package-lock.json when missing;
# the browser is Debian's chromium.
set -euo pipefail
cd "$(dirname "$0")"
[ -f ../../build-web/index.html ] || { echo "browser test: no build-web/index.html: run bash scripts/web.sh"; exit 1; }
# npm's own cache (~/.npm) is outside the clone: a machine that installed it once needs no
# network for a fresh clone.
if [ ! -d node_modules/playwright-core ]; then
  npm ci --offline --no-audit --no-fund --silent 2>/dev/null || npm ci --no-audit --no-fund --silent
fi
node query_options_test.mjs
node browser_test.mjs "$@"
node page_test.mjs
node delivery_test.mjs
