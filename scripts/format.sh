#!/usr/bin/env bash
# Formats the C++ sources with the project's .clang-format, or with --check lists the files
# that are not formatted and fails (a CI step). Tables whose columns carry meaning stand
# between "// clang-format off" and "// clang-format on".
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files '*.cpp' '*.h' | grep -v '^fuzz/corpus/')
if [ "${1:-}" = "--check" ]; then
    # One clang-format a file, as many at once as there are cores; each prints its file's name
    # when the file is not formatted.
    mapfile -t bad < <(printf '%s\0' "${files[@]}" | xargs -0 -P "$(nproc)" -n 8 sh -c \
        'for f; do clang-format --dry-run --Werror "$f" >/dev/null 2>&1 || echo "$f"; done' format | sort)
    if [ ${#bad[@]} -ne 0 ]; then
        echo "format: not formatted (run bash scripts/format.sh): ${bad[*]}"
        exit 1
    fi
    echo "format: ${#files[@]} files formatted"
else
    clang-format -i "${files[@]}"
fi
