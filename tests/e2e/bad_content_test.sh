# Broken content never crashes the demo: each case runs the exe from a folder
# of its own with one content file missing or spoilt, and must end in exactly
# one error box with the expected text, then exit code 0 once the box is
# dismissed. The cases share the one screen, so they run one after another.
source "$(dirname "$0")/lib.sh" "$@"

BUILD_EXE="$EXE"
CONTENT="$(dirname "$BUILD_EXE")/Content"
PREFIX='L"Application initialization failed!\n\n'

# 4096 bytes that no picture decoder takes for a picture (seeded: the same each run).
random_bytes() {
    RANDOM=4242
    local chunk=""
    for _ in $(seq 1 4096); do
        chunk+="\\$(printf '%03o' $((RANDOM % 256)))"
    done
    printf "$chunk"
}

# Starts the exe of folder DIR (from the working folder FROM, DIR itself by
# default) with message boxes traced, waits for the box (or, when ALLOW_DEMO
# is set, possibly the demo's window) and ends it.
run_case() {
    local dir="$1"
    EXE="$dir/orvala_demo.exe"
    xdotool mousemove 0 0
    start_demo "${2:-$dir}" WINEDEBUG=-all,+msgbox
    FOUND=""
    wait_for 180 find_box_or_demo || fail "$(basename "$dir"): neither an error box nor the demo window appeared"
    if [ "$FOUND" = box ]; then
        sleep 0.5
        dismiss_error_box
    else
        [ -n "${ALLOW_DEMO:-}" ] || fail "$(basename "$dir"): the demo started"
        # Draw with the spot program for a while, then quit.
        read -r cx cy cw ch <<<"$(geometry)"
        xdotool mousemove $((cx + cw - 4)) $((cy + ch - 4)) click 1
        key space space
        sleep 3
        kill -0 "$DEMO_PID" 2>/dev/null || fail "$(basename "$dir"): the demo ended while drawing"
        for _ in 1 2 3; do
            key Escape
            wait_for 30 demo_ended && break
            xdotool mousemove $((cx + cw - 4)) $((cy + ch - 4)) click 1
        done
    fi
    wait_exit
    mv "$OUT/stderr.log" "$dir/stderr.log"
    [ "$EXIT_CODE" = 0 ] || fail "$(basename "$dir"): exit code $EXIT_CODE"
}

# Runs case NAME (the folder already broken) and checks that exactly one box
# showed TEXT: the whole message, or with a trailing "..." just its start.
expect_box() {
    local dir="$OUT/$1" text="$2"
    run_case "$dir"
    [ "$FOUND" = box ] || fail "$1: the demo started instead of showing the error box"
    local lines count
    lines="$(msgbox_lines "$dir")"
    count="$(grep -c . <<<"$lines")"
    [ "$count" = 1 ] || fail "$1: $count message boxes: $lines"
    if [ "${text%...}" != "$text" ]; then
        grep -qF "$PREFIX${text%...}" <<<"$lines" || fail "$1: box reads $lines"
    else
        grep -qF "$PREFIX$text\"" <<<"$lines" || fail "$1: box reads $lines"
    fi
    echo "$1: $(sed 's/.*MSGBOX_OnInit //' <<<"$lines" | cut -c1-160)"
}

# Each of the six files missing. A missing program has an empty log: after
# the line end that follows its name comes where the file was looked for (the
# working folder holds Content, so only there).
for file in Shaders/parallax_normal_mapping_dir.glsl Shaders/parallax_normal_mapping_point.glsl \
    Shaders/parallax_normal_mapping_spot.glsl Textures/color_map.jpg Textures/normal_map.jpg \
    Textures/height_map.jpg; do
    name="missing_$(basename "${file%.*}")"
    dir="$(case_folder "$name")"
    rm "$dir/Content/$file"
    case "$file" in
    Shaders/*) text="Failed to load shader: $(basename "$file").\\n" ;;
    *) text="Failed to load texture: $(basename "$file").\\n" ;;
    esac
    expect_box "$name" "${text}Looked for Content/$file in ..."
    grep -F "Looked for Content/$file in" "$dir/stderr.log" | grep -qF ' and in ' &&
        fail "$name: the box names the exe's folder though the working folder holds Content"
done

# No Content in the working folder nor beside the exe: the box names both folders.
dir="$OUT/exe_alone"
rm -rf "$dir" "$OUT/elsewhere"
mkdir -p "$dir" "$OUT/elsewhere"
cp "$BUILD_EXE" "$dir/"
run_case "$dir" "$OUT/elsewhere"
line="$(msgbox_lines "$dir")"
grep -qF "${PREFIX}Failed to load shader: parallax_normal_mapping_dir.glsl.\nLooked for Content/Shaders/parallax_normal_mapping_dir.glsl in " <<<"$line" ||
    fail "exe_alone: box reads $line"
# (The trace cuts long texts short: the exe's folder comes after "and in".)
grep -qF 'elsewhere\\ and in Z:' <<<"$line" ||
    fail "exe_alone: the box does not name the working folder and then another: $line"
echo "exe_alone: $(sed 's/.*MSGBOX_OnInit //' <<<"$line" | cut -c1-220)"

dir="$(case_folder empty_picture)"
: >"$dir/Content/Textures/color_map.jpg"
expect_box empty_picture "Failed to load texture: color_map.jpg."

dir="$(case_folder random_picture)"
random_bytes >"$dir/Content/Textures/normal_map.jpg"
expect_box random_picture "Failed to load texture: normal_map.jpg."

# A compile error in the point program's own code (its falloff): its name, a
# line end, then the compiler's log (not empty).
dir="$(case_folder compile_error)"
sed -i 's/return direct \* falloff/return directt * falloff/' "$dir/Content/Shaders/parallax_normal_mapping_point.glsl"
expect_box compile_error "Failed to load shader: parallax_normal_mapping_point.glsl.\\n..."
grep -F 'parallax_normal_mapping_point.glsl.\n"' "$OUT/compile_error/stderr.log" &&
    fail "compile_error: the box carries no compiler log"
# The log names the file's own line of the error, as the panel does.
line="$(grep -n 'return directt \* falloff' "$dir/Content/Shaders/parallax_normal_mapping_point.glsl" | cut -d: -f1)"
[ -n "$line" ] || fail "compile_error: the point program has no falloff line to break"
grep -F "parallax_normal_mapping_point.glsl:$line: error" "$OUT/compile_error/stderr.log" >/dev/null ||
    fail "compile_error: the box does not name line $line of the file"

# A program that takes in another shared file: a compile error in the shared
# text names the shared file's line after the program's designed first line;
# a missing shared file and one named outside Content/Shaders are told in a
# line of their own. The directive takes the place of the directional
# program's own in both stages; its first line is printed.
include_in_dir() {
    local program="$1/Content/Shaders/parallax_normal_mapping_dir.glsl"
    awk -v d="$2" '/^#include / { print d; next } { print }' "$program" >"$program.new"
    mv "$program.new" "$program"
    grep -nF "$2" "$program" | head -n1 | cut -d: -f1
}
dir="$(case_folder shared_compile_error)"
include_in_dir "$dir" '#include "technique_test.glsl"' >/dev/null
printf '// shared\n\nconst float sharedShade = notDeclaredInShared;\n' >"$dir/Content/Shaders/technique_test.glsl"
expect_box shared_compile_error "Failed to load shader: parallax_normal_mapping_dir.glsl.\\ntechnique_test.glsl:3: error..."

dir="$(case_folder shared_missing)"
line="$(include_in_dir "$dir" '#include "technique_test.glsl"')"
expect_box shared_missing "Failed to load shader: parallax_normal_mapping_dir.glsl.\\nparallax_normal_mapping_dir.glsl line $line: the shared file technique_test.glsl cannot be opened. Looked for ..."

dir="$(case_folder shared_outside)"
line="$(include_in_dir "$dir" '#include "../Textures/color_map.jpg"')"
expect_box shared_outside "Failed to load shader: parallax_normal_mapping_dir.glsl.\\nparallax_normal_mapping_dir.glsl line $line: #include ..."
grep -F 'color_map.jpg\" is refused: a shared file is named alone' "$dir/stderr.log" >/dev/null ||
    fail "shared_outside: the box does not say why the directive is refused"

# A program file with neither marker is refused with a word of why; so is a
# picture larger than the driver's largest texture (llvmpipe's is 16384).
dir="$(case_folder no_markers)"
printf 'A program file without stage markers.\n' >"$dir/Content/Shaders/parallax_normal_mapping_spot.glsl"
expect_box no_markers "Failed to load shader: parallax_normal_mapping_spot.glsl.\\nparallax_normal_mapping_spot.glsl has no [vert] or [frag] section."

dir="$(case_folder wide_picture)"
# (ImageMagick's policy refuses pictures this wide; PIL makes it.)
/usr/bin/python3 -c 'import sys; from PIL import Image; Image.new("RGB", (17000, 8), (200, 0, 0)).save(sys.argv[1], quality=90)' \
    "$dir/Content/Textures/height_map.jpg"
expect_box wide_picture "Failed to load texture: height_map.jpg.\\nThe picture is 17000 x 8 pixels, larger than the driver's largest texture (16384)."

# The shared technique saved without a final line end (its last byte the
# closing brace) starts as it is.
dir="$(case_folder no_final_newline)"
program="$dir/Content/Shaders/parallax_technique.glsl"
printf '%s' "$(cat "$program")" >"$program.new" && mv "$program.new" "$program"
[ "$(tail -c 1 "$program")" = "}" ] || fail "no_final_newline: the program does not end in its brace"
ALLOW_DEMO=1 run_case "$dir"
[ "$FOUND" = demo ] || fail "no_final_newline: $(msgbox_lines "$dir")"
[ -z "$(msgbox_lines "$dir")" ] || fail "no_final_newline: a box showed: $(msgbox_lines "$dir")"

echo "PASS"
