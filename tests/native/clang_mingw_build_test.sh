#!/bin/sh
# The Windows program and its tests build with clang for the MinGW-w64 target
# (preset mingw-clang, warnings as errors) and without a single warning.
set -eu
ROOT="$(cd "$(dirname "$0")/../.." && pwd)"
log="$(mktemp)"
trap 'rm -f "$log"' EXIT
cd "$ROOT"
status=0
{ cmake --preset mingw-clang && cmake --build --preset mingw-clang; } >"$log" 2>&1 || status=$?
if [ "$status" -ne 0 ] || grep -q "warning:" "$log"; then
    grep -E -B2 -A6 "warning:|error:" "$log" >&2 || tail -n 40 "$log" >&2
    echo "the clang build for MinGW-w64 failed or warned (exit code $status)" >&2
    exit 1
fi
echo "the clang build for MinGW-w64 is warning-free"
