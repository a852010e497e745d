#!/bin/sh
# Every variant of every program file (each technique and view), spliced as
# the demo splices it, passes the reference GLSL compiler as GLSL 1.10.
#   glsl_variants_test.sh VARIANT_SOURCES_EXE
set -eu
ROOT="$(cd "$(dirname "$0")/../.." && pwd)"
if ! command -v glslangValidator >/dev/null 2>&1; then
    echo "glslangValidator is missing: install glslang-tools (scripts/setup does)" >&2
    exit 1
fi
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

"$1" "$tmp" "$ROOT"/Content/Shaders/*.glsl >"$tmp/list"
count=0
failed=0
while read -r path name; do
    count=$((count + 1))
    # Each stage names its version: the designed 110, whatever the splice did.
    version="$(grep -m1 -E '^[[:space:]]*#[[:space:]]*version' "$path" | tr -d '\r' | awk '{print $NF}')"
    if [ "$version" != 110 ]; then
        echo "$(basename "$path") ($name): #version is '$version', not 110" >&2
        failed=$((failed + 1))
        continue
    fi
    if ! glslangValidator "$path" >"$tmp/log" 2>&1; then
        echo "$(basename "$path") ($name) fails glslangValidator:" >&2
        sed 's/^/  /' "$tmp/log" >&2
        failed=$((failed + 1))
    fi
done <"$tmp/list"
# Two stages of at least the three techniques for each file.
files="$(ls "$ROOT"/Content/Shaders/*.glsl | wc -l)"
if [ "$count" -lt $((files * 6)) ] || [ "$count" -ne "$(ls "$tmp"/*.vert "$tmp"/*.frag | wc -l)" ]; then
    echo "expected two stage sources per variant of $files files, got $count" >&2
    exit 1
fi
[ "$failed" -eq 0 ] || { echo "$failed of $count stage sources failed" >&2; exit 1; }
echo "all $count stage sources pass glslangValidator as GLSL 1.10"
