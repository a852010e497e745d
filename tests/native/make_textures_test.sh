#!/bin/sh
# The picture generator: one seed always gives the same bytes, those bytes are
# the committed Content/Textures, another seed gives other pictures, and the
# height map uses its whole range (mortar near 0, brick faces near 1).
set -eu
ROOT="$(cd "$(dirname "$0")/../.." && pwd)"
PYTHON=/usr/bin/python3
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

for run in a:7 b:7 c:8; do
    "$PYTHON" "$ROOT/tools/make_textures.py" --seed "${run#*:}" --out "$tmp/${run%%:*}"
done
for picture in color_map.jpg normal_map.jpg height_map.jpg; do
    cmp "$tmp/a/$picture" "$tmp/b/$picture"
    cmp "$tmp/a/$picture" "$ROOT/Content/Textures/$picture"
    if cmp -s "$tmp/a/$picture" "$tmp/c/$picture"; then
        echo "seeds 7 and 8 gave the same $picture" >&2
        exit 1
    fi
done

"$PYTHON" - "$ROOT/Content/Textures/height_map.jpg" <<'PY'
import sys
import numpy as np
from PIL import Image
height = np.asarray(Image.open(sys.argv[1]).convert("L")) / 255.0
low, high = np.percentile(height, [1, 99])
print("height map: %.3f to %.3f, 1st to 99th percentile %.3f to %.3f" % (height.min(), height.max(), low, high))
assert low < 0.05 and high > 0.95, "the height map does not use its range"
PY
