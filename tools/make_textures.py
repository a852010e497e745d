#!/usr/bin/python3
"""Makes the demo's brick wall pictures: color_map.jpg, height_map.jpg and
normal_map.jpg, all tileable, from one random seed.

The wall is laid in running bond, three bricks to a course and eight courses
to the picture; alternate courses start and end with half bricks, and the
picture's border is a joint all round, so a cube's edges show a corner joint.
Heights use the whole range: recessed, grainy mortar near 0, brick faces
between about 0.8 and 1, with rounded edges, nicks along them and a broken
upper-left corner on every brick (always that corner, so a flipped axis
shows). Brick lengths, joint widths, face heights and colours vary from brick
to brick. The colour map carries no light: shading comes from the programs.

Picture convention: the file's top row is t = 1, s runs to the right. The
normal map holds (x, y, z) * 0.5 + 0.5 with x along +s, y along +t (up the
picture) and z out of the surface.

Usage: /usr/bin/python3 tools/make_textures.py --seed 7 --out Content/Textures
"""

import argparse
import os

import numpy as np
from PIL import Image

COURSES = 8                  # brick rows, bottom to top
BRICKS_PER_COURSE = 3        # a 170 x 64 cell at 512: bricks of about 3:1
# Lengths below are in pixels of a 512 picture and scale with --size.
HALF_JOINT = 4.5             # mortar on each side of a joint line
JOINT_JITTER = 2.0           # +- shift of each head joint (brick length)
EDGE_JITTER = 1.0            # +- inset of each brick side (joint width)
EDGE_RADIUS = 6.0            # width of the rounded edge
CORNER_RADIUS = 5.0          # rounding of the brick's corners seen face on
CHIP_SIZE = (8.0, 22.0)      # the broken upper-left corner, along each side
NICK_DEPTH = 3.0             # how far nicks bite into the edges
MORTAR_LEVEL = 0.06
FACE_LEVEL = (0.84, 0.98)    # brick face height, chosen per brick
# Relief of the normal map: the parallax scale 0.04 across the picture's
# width per unit of height, so normals and parallax tell the same depth.
PARALLAX_SCALE = 0.04


class Wall:
    def __init__(self, size, rng):
        self.size = size
        self.px = size / 512.0   # one pixel of a 512 picture in this one
        self.rng = rng

    def noise(self, sigma):
        """Periodic noise with zero mean and unit deviation, Gaussian-filtered
        in the frequency domain (so it tiles), features about sigma pixels of a
        512 picture wide."""
        n = self.size
        white = self.rng.standard_normal((n, n))
        f = np.fft.fftfreq(n)
        s = sigma * self.px
        gain = np.exp(-2.0 * (np.pi * s) ** 2 * (f[:, None] ** 2 + f[None, :] ** 2))
        noise = np.real(np.fft.ifft2(np.fft.fft2(white) * gain))
        return (noise - noise.mean()) / noise.std()


def smoothstep(edge0, edge1, x):
    u = np.clip((x - edge0) / (edge1 - edge0), 0.0, 1.0)
    return u * u * (3.0 - 2.0 * u)


def brick_layout(wall):
    """Per pixel: brick id, the pixel's position inside its brick measured
    from the brick face's left and top sides, and the signed distance to the
    face's rounded outline (positive inside). Rows count from the picture's
    bottom (t = 0)."""
    n, px, rng = wall.size, wall.px, wall.rng
    course_h = n / COURSES
    brick_w = n / BRICKS_PER_COURSE
    x = np.arange(n) + 0.5
    y = n - (np.arange(n) + 0.5)               # distance from the bottom edge
    X, Y = np.meshgrid(x, y)
    course = np.floor(Y / course_h).astype(int)

    # Head joints of each course: odd courses shifted by half a brick and cut
    # at the picture's edges; the border joints stay put so the picture tiles.
    joints = []
    for c in range(COURSES):
        start = 0.0 if c % 2 == 0 else brick_w / 2
        inner = np.arange(start, n - 1e-6, brick_w)[1 if start == 0 else 0:]
        inner = inner + rng.uniform(-JOINT_JITTER, JOINT_JITTER, len(inner)) * px
        joints.append(np.concatenate([[0.0], inner, [float(n)]]))
    per_course = max(len(j) - 1 for j in joints)

    ids = np.zeros((n, n), dtype=int)
    x0 = np.zeros((n, n))
    x1 = np.zeros((n, n))
    for c in range(COURSES):
        rows = course == c
        k = np.clip(np.searchsorted(joints[c], X[rows], side="right") - 1, 0, len(joints[c]) - 2)
        ids[rows] = c * per_course + k
        x0[rows] = joints[c][k]
        x1[rows] = joints[c][k + 1]
    count = COURSES * per_course

    inset = HALF_JOINT * px + rng.uniform(-EDGE_JITTER, EDGE_JITTER, (4, count)) * px
    left, right = x0 + inset[0][ids], x1 - inset[1][ids]
    bottom = course * course_h + inset[2][ids]
    top = (course + 1) * course_h - inset[3][ids]

    # Signed distance to a rectangle with rounded corners, positive inside.
    r = CORNER_RADIUS * px
    cx, cy = (left + right) / 2, (bottom + top) / 2
    qx = np.abs(X - cx) - ((right - left) / 2 - r)
    qy = np.abs(Y - cy) - ((top - bottom) / 2 - r)
    outside = np.hypot(np.maximum(qx, 0), np.maximum(qy, 0))
    inside = np.minimum(np.maximum(qx, qy), 0)
    dist = r - outside - inside
    return ids, count, X - left, top - Y, dist


def make_height(wall, ids, count, from_left, from_top, dist):
    px, rng = wall.px, wall.rng
    # Ragged outline: a wavy edge plus sparse deeper nicks.
    nicks = np.clip(wall.noise(3.0) - 1.0, 0.0, None)
    edge = dist + 0.8 * px * wall.noise(2.0) - NICK_DEPTH * px * nicks
    rise = np.clip(edge / (EDGE_RADIUS * px), 0.0, 1.0)
    rounded = np.sqrt(1.0 - (1.0 - rise) ** 2)          # quarter round

    # The broken upper-left corner: a rough slope cut across the corner.
    chip = rng.uniform(*CHIP_SIZE, count)[ids] * px
    cut = (from_left + from_top - chip) / np.sqrt(2.0) + 1.2 * px * wall.noise(2.5)
    broken = smoothstep(-2.0 * px, 7.0 * px, cut)
    chipped = np.minimum(rounded, broken)

    face = (rng.uniform(*FACE_LEVEL, count)[ids]
            + 0.004 * wall.noise(1.0) + 0.012 * wall.noise(7.0)    # roughness
            - 0.15 * np.clip(wall.noise(1.5) - 2.5, 0.0, None))    # pits
    face = face - 0.06 * (1.0 - broken) * (0.5 + 0.5 * wall.noise(1.5))
    mortar = (MORTAR_LEVEL + 0.025 * wall.noise(0.8) + 0.02 * wall.noise(3.0)
              + 0.04 * smoothstep(-3.0 * px, 0.0, dist))    # packed up to the bricks
    height = np.maximum(mortar, mortar + (face - mortar) * chipped)
    brick = smoothstep(0.05, 0.35, chipped)                         # colour mask
    return np.clip(height, 0.0, 1.0), brick, 1.0 - broken


def make_normals(wall, height):
    # Central differences that wrap around, so the normal map tiles too.
    # Rows run down the picture, t up: d/dt = -d/drow.
    relief = PARALLAX_SCALE * wall.size
    dh_ds = (np.roll(height, -1, axis=1) - np.roll(height, 1, axis=1)) * 0.5
    dh_dt = -(np.roll(height, -1, axis=0) - np.roll(height, 1, axis=0)) * 0.5
    n = np.stack([-relief * dh_ds, -relief * dh_dt, np.ones_like(height)], axis=-1)
    return n / np.linalg.norm(n, axis=-1, keepdims=True)


def make_color(wall, ids, count, brick, chipped):
    rng = wall.rng
    palette = np.array([[156, 66, 44], [170, 84, 52], [134, 54, 38],
                        [178, 102, 66], [118, 50, 40], [148, 74, 50]], dtype=float) / 255.0
    pick = rng.integers(0, len(palette), count)
    tone = rng.uniform(0.86, 1.1, count)
    base = palette[pick] * tone[:, None]
    # A few darker, burnt bricks.
    base[rng.uniform(0, 1, count) < 0.12] *= 0.7
    face = base[ids]

    mottle = 1.0 + 0.07 * wall.noise(12.0) + 0.05 * wall.noise(3.0)
    grain = 1.0 + 0.06 * wall.noise(0.7)
    specks = wall.noise(0.8)
    face = face * (mottle * grain)[..., None]
    face = np.where((specks > 2.4)[..., None], face * 0.55, face)            # dark grit
    face = np.where((specks < -2.6)[..., None], face * 0.5 + 0.4, face)      # pale flecks
    # Broken clay is fresher and a little paler than the fired face.
    face = face + (np.array([0.9, 0.55, 0.4]) - face) * (0.25 * chipped)[..., None]

    sand = wall.noise(0.7)
    mortar = np.array([128, 122, 112]) / 255.0 * (1.0 + 0.10 * sand + 0.05 * wall.noise(4.0))[..., None]
    mortar = np.where((sand > 2.0)[..., None], mortar * 0.6, mortar)         # dark sand grains

    color = mortar + (face - mortar) * brick[..., None]
    return np.clip(color, 0.0, 1.0)


def save(array, path):
    pixels = np.clip(np.round(array * 255.0), 0, 255).astype(np.uint8)
    if pixels.ndim == 2:
        pixels = np.repeat(pixels[..., None], 3, axis=-1)
    # High quality and no chroma subsampling: JPEG artefacts bend normals.
    Image.fromarray(pixels, "RGB").save(path, quality=97, subsampling=0)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--seed", type=int, default=7)
    parser.add_argument("--size", type=int, default=512, choices=[256, 512, 1024, 2048])
    parser.add_argument("--out", default="Content/Textures")
    args = parser.parse_args()

    wall = Wall(args.size, np.random.default_rng(args.seed))
    ids, count, from_left, from_top, dist = brick_layout(wall)
    height, brick, chipped = make_height(wall, ids, count, from_left, from_top, dist)
    normals = make_normals(wall, height)
    color = make_color(wall, ids, count, brick, chipped)

    os.makedirs(args.out, exist_ok=True)
    save(color, os.path.join(args.out, "color_map.jpg"))
    save(height, os.path.join(args.out, "height_map.jpg"))
    save(normals * 0.5 + 0.5, os.path.join(args.out, "normal_map.jpg"))


if __name__ == "__main__":
    main()
