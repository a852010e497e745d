# Writes the reference occlusion program of scripts/quality and
# tests/e2e/quality_test.sh (sourced): the shipped program with its march's
# named constants set to the reference's values: 256 march steps at every
# angle, up to 4096 steps for a line through the shell near an edge (more
# than any line there takes at 256 steps, so every line is marched through
# the whole shell), 8 secant steps and 64 shadow steps; the lighting stays
# the same, and every height lookup is already at the unshifted coordinate's
# level. A program that includes a shared file has its constants there: the
# reference then gets a raised copy of that file beside OUT.
#   write_reference_program SHIPPED OUT
# A constant that is not there exactly once, or a program without the
# gradient lookups, fails with a message: the figures would then measure
# something else.
REFERENCE_SETTINGS=(MIN_STEPS=256.0 MAX_STEPS=256.0 MAX_EDGE_STEPS=4096.0 REFINE_STEPS=8 MIN_SHADOW_STEPS=64.0
    MAX_SHADOW_STEPS=64.0)

write_reference_program() {
    local shipped="$1" out="$2" shared target setting name value pattern
    shared="$(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$shipped" | head -n1)"
    target="$out"
    cp "$shipped" "$out"
    if [ -n "$shared" ]; then
        target="$(dirname "$out")/$shared"
        if [ "$target" -ef "$(dirname "$shipped")/$shared" ]; then
            echo "the reference's copy of $shared would overwrite the shipped one" >&2
            return 1
        fi
        cp "$(dirname "$shipped")/$shared" "$target"
    fi
    if ! grep -q 'texture2DGradARB' "$target"; then
        echo "$shipped reads no height with texture2DGradARB; the reference needs it" >&2
        return 1
    fi
    for setting in "${REFERENCE_SETTINGS[@]}"; do
        name="${setting%%=*}" value="${setting#*=}"
        pattern="^const (float|int) $name = [0-9.]+;"
        if [ "$(grep -cE "$pattern" "$target")" != 1 ]; then
            echo "no single constant $name in $shipped${shared:+ or $shared}" >&2
            return 1
        fi
        sed -E -i "s/$pattern/const \\1 $name = $value;/" "$target"
    done
}
