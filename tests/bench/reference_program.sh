# Writes the reference occlusion program of scripts/quality and
# tests/e2e/quality_test.sh (sourced): the shipped program with its named
# constants set to the reference's values, 256 march steps at every angle, 8
# secant steps and 64 shadow steps; the lighting stays the same, and every
# height lookup is already at the unshifted coordinate's level.
#   write_reference_program SHIPPED OUT
# A constant that is not there exactly once, or a program without the
# gradient lookups, fails with a message: the figures would then measure
# something else.
write_reference_program() {
    local shipped="$1" out="$2" setting name value pattern
    if ! grep -q 'texture2DGradARB' "$shipped"; then
        echo "$shipped reads no height with texture2DGradARB; the reference needs it" >&2
        return 1
    fi
    cp "$shipped" "$out"
    for setting in MIN_STEPS=256.0 MAX_STEPS=256.0 REFINE_STEPS=8 MIN_SHADOW_STEPS=64.0 MAX_SHADOW_STEPS=64.0; do
        name="${setting%%=*}" value="${setting#*=}"
        pattern="^const (float|int) $name = [0-9.]+;"
        if [ "$(grep -cE "$pattern" "$out")" != 1 ]; then
            echo "no single constant $name in $shipped" >&2
            return 1
        fi
        sed -E -i "s/$pattern/const \\1 $name = $value;/" "$out"
    done
}
