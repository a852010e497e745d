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

# The content's programs (not the shared files they include: those are
# compiled inside them), and one whose versions hide among comments.
SHARED="$(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$ROOT"/Content/Shaders/*.glsl | sort -u)"
PROGRAMS="$(for f in "$ROOT"/Content/Shaders/*.glsl; do echo "$SHARED" | grep -qxF "$(basename "$f")" || echo "$f"; done)"
# The broken copies below include the shared files beside them.
for f in $SHARED; do cp "$ROOT/Content/Shaders/$f" "$tmp/"; done
# shellcheck disable=SC2086
"$1" "$tmp" $PROGRAMS "$(dirname "$0")/commented_versions.glsl" >"$tmp/list"
count=0
failed=0
while read -r path name; do
    count=$((count + 1))
    # Each stage is GLSL 1.10: the version the compiler's preprocessor sees
    # (comments gone) is 110, whatever the splice did.
    version="$(glslangValidator -E "$path" 2>/dev/null | tr -d '\r' | awk '/^#version/ { print $2; exit }')"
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
# The defines reach the code past the comments: in commented_versions.glsl the
# occlusion variants (each face's relief and the carved solid near the edges,
# as the list names them) shade by 0.5, the others by 1.0.
while read -r frag name; do
    case "$frag" in */commented_versions.*.frag) ;; *) continue ;; esac
    want=1.0
    case "$name" in *occlusion*) want=0.5 ;; esac
    glslangValidator -E "$frag" 2>/dev/null | grep -qF "const float shade = $want;" || {
        echo "$(basename "$frag") ($name): the variant's define did not reach the code (no shade $want)" >&2
        failed=$((failed + 1))
    }
done <"$tmp/list"
# Two stages of at least the three techniques for each file.
files=$(($(echo "$PROGRAMS" | wc -l) + 1))
if [ "$count" -lt $((files * 6)) ] || [ "$count" -ne "$(ls "$tmp"/*.vert "$tmp"/*.frag | wc -l)" ]; then
    echo "expected two stage sources per variant of $files files, got $count" >&2
    exit 1
fi
[ "$failed" -eq 0 ] || { echo "$failed of $count stage sources failed" >&2; exit 1; }
echo "all $count stage sources pass glslangValidator as GLSL 1.10"

# The compiler's log of every variant names the file's own line: an
# undeclared name put in before the closing brace of each stage's main
# (compiled in every variant), the log rewritten as the demo rewrites it.
for program in $PROGRAMS; do
    broken="$tmp/broken_$(basename "$program")"
    frag_end="$(grep -n '^}' "$program" | tail -n1 | cut -d: -f1)"
    vert_end="$(awk '/^\[frag\]/ { print last; exit } /^}/ { last = NR }' "$program")"
    awk -v v="$vert_end" -v f="$frag_end" '
        NR == v { print "    gl_Position = notDeclaredInVertex;" }
        NR == f { print "    gl_FragColor = notDeclaredInFragment;" }
        { print }' "$program" >"$broken"
    vert_line="$vert_end"
    frag_line=$((frag_end + 1))
    mkdir -p "$tmp/broken"
    "$1" "$tmp/broken" "$broken" >"$tmp/broken/list"
    base="$(basename "${broken%.glsl}")"
    for source in "$tmp/broken/$base".*.vert "$tmp/broken/$base".*.frag; do
        variant="$(basename "$source" | awk -F. '{ print $(NF - 1) }')"
        stage="${source##*.}"
        if [ "$stage" = vert ]; then line="$vert_line"; word=notDeclaredInVertex; else line="$frag_line"; word=notDeclaredInFragment; fi
        glslangValidator "$source" >"$tmp/log" 2>&1 && { echo "$(basename "$source") compiled" >&2; failed=$((failed + 1)); continue; }
        rewritten="$(grep -F "$word" "$tmp/log" | "$1" --log "$broken" "$variant" "$stage" | head -n1)"
        case "$rewritten" in
        "$(basename "$broken"):$line: "*) ;;
        *)
            echo "$(basename "$source"): the error on line $line of the file reads: $rewritten" >&2
            failed=$((failed + 1))
            ;;
        esac
    done
done
[ "$failed" -eq 0 ] || { echo "$failed variants' logs name the wrong line" >&2; exit 1; }
echo "every variant's log names the file's line"
