#!/usr/bin/python3
"""Makes the demo's colour, height and normal maps of one material.

The three pictures (color_map.jpg, height_map.jpg, normal_map.jpg) tile and
come from one random seed; the same seed always gives the same bytes. The
colour maps carry no light: shading comes from the programs.

Materials (--material):

- bricks (the default): a wall laid in running bond, three bricks to a
  course and eight courses to the picture; alternate courses start and end
  with half bricks, and the picture's border is a joint all round, so a
  cube's edges show a corner joint. Heights use the whole range: recessed,
  grainy mortar near 0, brick faces between about 0.8 and 1, with rounded
  edges, nicks along them and a broken upper-left corner on every brick
  (always that corner, so a flipped axis shows). Brick lengths, joint
  widths, face heights and colours vary from brick to brick.
- cobblestones: about 60 rounded stones of varied size (30 to 100 pixels
  across), packed at random, domed and a little tilted, in deep joints of
  sand and grit near 0.1; grey, blue-grey, buff and pinkish stones, speckled
  like granite, a few with a quartz vein.
- tiles: four by four square glazed tiles with bevelled edges in thin grout
  (about 3 pixels), the grout lines on the picture's border and between the
  tiles; faces near 0.9 with a slight waviness and lippage; two tiles
  cracked, three with a chipped corner or side where the pale body shows.
- deep_relief: a carved stone panel of three by three square recesses, each
  stepped down by a ledge near 0.55 to a floor near 0.05 with a round boss in
  its middle, between ribs whose tops lie near 0.96; the picture's border
  runs along the middle of a rib. With its own, larger parallax scale the
  recesses are about three times as deep as the brick joints.

Each material has its own parallax height scale and bias, the values the
demo is to start with for it (MATERIAL_SCALE_BIAS); its normal map is
derived from the height map with that scale, so normals and parallax tell
the same depth.

Picture convention: the file's top row is t = 1, s runs to the right. The
normal map holds (x, y, z) * 0.5 + 0.5 with x along +s, y along +t (up the
picture) and z out of the surface.

Usage: /usr/bin/python3 tools/make_textures.py [--material NAME] [--seed N]
                                               [--size PIXELS] [--out DIR]
  /usr/bin/python3 tools/make_textures.py --seed 7 --out Content/Textures
  /usr/bin/python3 tools/make_textures.py --material cobblestones --seed 7
--out defaults to Content/Textures for the bricks and to
Content/Textures/<material> for the others.
"""

import argparse
import os

import numpy as np
from PIL import Image

# Parallax height scale and bias per material, the values the demo is to
# start with when it shows that material: height h lies h * scale + bias
# texture units off the face (under it where negative); the normal map is
# derived with the same scale.
# - bricks: the joints lie 0.81 of height under the faces, 0.032 texture units
#   (16 pixels at 512); heights near 0.75 stay in place.
# - cobblestones: crowns 0.83 above the sand, 0.041 units; the stones'
#   shoulders (0.7) stay in place, crowns come forward, joints sink.
# - tiles: shallow, faces 0.78 above the grout, 0.016 units (8 pixels); the
#   faces (0.88 to 0.93) stay about in place (0.85), bevels and grout sink.
# - deep_relief: rib tops 0.9 above the recess floors, 0.1 units (51 pixels),
#   three times the brick joints; heights near 0.73 stay in place.
MATERIAL_SCALE_BIAS = {
    "bricks": (0.04, -0.03),
    "cobblestones": (0.05, -0.035),
    "tiles": (0.02, -0.017),
    "deep_relief": (0.11, -0.08),
}
MATERIALS = tuple(MATERIAL_SCALE_BIAS)


class Canvas:
    """One picture being made: its size, the random numbers and the periodic
    noise every material draws from. Lengths are given in pixels of a 512
    picture and scale with --size."""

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

    def streaks(self, along, across, angle):
        """Like noise, but stretched: features about `along` pixels long and
        `across` wide, running at `angle` radians from +s towards +t."""
        n = self.size
        white = self.rng.standard_normal((n, n))
        f = np.fft.fftfreq(n)
        fs, ft = f[None, :], -f[:, None]            # rows run down, t up
        fa = fs * np.cos(angle) + ft * np.sin(angle)
        fc = -fs * np.sin(angle) + ft * np.cos(angle)
        gain = np.exp(-2.0 * np.pi ** 2 * self.px ** 2 * ((along * fa) ** 2 + (across * fc) ** 2))
        noise = np.real(np.fft.ifft2(np.fft.fft2(white) * gain))
        return (noise - noise.mean()) / noise.std()

    def grid(self):
        """Pixel centres: s to the right and t up from the picture's bottom
        edge, in pixels of this picture."""
        x = np.arange(self.size) + 0.5
        return np.meshgrid(x, self.size - x)

    def wrap(self, d):
        """An offset in pixels to its shortest form on the torus the picture
        tiles."""
        return d - self.size * np.round(d / self.size)


def smoothstep(edge0, edge1, x):
    u = np.clip((x - edge0) / (edge1 - edge0), 0.0, 1.0)
    return u * u * (3.0 - 2.0 * u)


def smooth_min(a, b, k):
    """The smaller of a and b with the corner between them rounded over k."""
    m = np.clip(0.5 + 0.5 * (b - a) / k, 0.0, 1.0)
    return b + (a - b) * m - k * m * (1.0 - m)


def rounded_box(dx, dy, half_w, half_h, r):
    """Signed distance to a rectangle of half sizes half_w, half_h centred on
    (0, 0) with corners rounded by r, positive inside."""
    qx = np.abs(dx) - (half_w - r)
    qy = np.abs(dy) - (half_h - r)
    outside = np.hypot(np.maximum(qx, 0), np.maximum(qy, 0))
    inside = np.minimum(np.maximum(qx, qy), 0)
    return r - outside - inside


def make_normals(canvas, height, scale):
    """Normals of the height field whose unit of height is `scale` of the
    picture's width, the relief parallax gives it. Central differences that
    wrap around, so the normal map tiles too. Rows run down the picture, t
    up: d/dt = -d/drow."""
    relief = scale * canvas.size
    dh_ds = (np.roll(height, -1, axis=1) - np.roll(height, 1, axis=1)) * 0.5
    dh_dt = -(np.roll(height, -1, axis=0) - np.roll(height, 1, axis=0)) * 0.5
    n = np.stack([-relief * dh_ds, -relief * dh_dt, np.ones_like(height)], axis=-1)
    return n / np.linalg.norm(n, axis=-1, keepdims=True)


# --- Bricks ------------------------------------------------------------------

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


def brick_layout(wall):
    """Per pixel: brick id, the pixel's position inside its brick measured
    from the brick face's left and top sides, and the signed distance to the
    face's rounded outline (positive inside). Rows count from the picture's
    bottom (t = 0)."""
    n, px, rng = wall.size, wall.px, wall.rng
    course_h = n / COURSES
    brick_w = n / BRICKS_PER_COURSE
    X, Y = wall.grid()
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

    cx, cy = (left + right) / 2, (bottom + top) / 2
    dist = rounded_box(X - cx, Y - cy, (right - left) / 2, (top - bottom) / 2, CORNER_RADIUS * px)
    return ids, count, X - left, top - Y, dist


def make_brick_height(wall, ids, count, from_left, from_top, dist):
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


def make_brick_color(wall, ids, count, brick, chipped):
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



def make_bricks(wall):
    """A brick wall in running bond."""
    ids, count, from_left, from_top, dist = brick_layout(wall)
    height, brick, chipped = make_brick_height(wall, ids, count, from_left, from_top, dist)
    return make_brick_color(wall, ids, count, brick, chipped), height


# --- Cobblestones ------------------------------------------------------------

STONE_RADIUS = (13.0, 46.0)  # radii to pack, biggest first
STONE_TRIES = 400            # stones tried; those that find no room are dropped
STONE_GAP = 0.9              # centres at least this times the radii's sum apart
STONE_BULGE = 1.08           # a stone reaches this times its radius at most
SAND_HALF_JOINT = 4.0        # sand on each side of the cell line between stones
STONE_SHOULDER = 0.7         # rounded shoulder, as a share of the radius
STONE_TOP = (0.84, 0.98)     # a stone's crown height, chosen per stone
SAND_LEVEL = 0.05


def pack_stones(canvas):
    """Centres and radii of stones packed at random on the torus: the largest
    radius that still finds room goes first, then smaller ones fill the
    gaps."""
    n, px, rng = canvas.size, canvas.px, canvas.rng
    radii = np.sort(rng.uniform(*STONE_RADIUS, STONE_TRIES))[::-1] * px
    spots = rng.uniform(0, n, (STONE_TRIES, 64, 2))
    centres, kept = np.zeros((0, 2)), []
    for r, candidates in zip(radii, spots):
        d = canvas.wrap(candidates[:, None, :] - centres[None, :, :])
        room = np.all(np.hypot(d[..., 0], d[..., 1]) >= STONE_GAP * (r + np.array(kept)), axis=1)
        if room.any():
            centres = np.vstack([centres, candidates[np.argmax(room)]])
            kept.append(r)
    return centres, np.array(kept)


def cobble_layout(canvas, centres, radii):
    """Per pixel: the stone it belongs to (the power diagram of the packed
    circles, so big stones get big cells), the offset from that stone's
    centre and the signed distance to its outline, positive inside: the cell
    shrunk by the joint and rounded at its corners, cut by a circle a little
    larger than the stone."""
    n, px = canvas.size, canvas.px
    X, Y = canvas.grid()
    weight = radii ** 2
    ids = np.zeros((n, n), dtype=int)
    off = np.zeros((n, n, 2))
    cell = np.zeros((n, n))
    k = 3.0 * px                                  # corner rounding of the cells
    for rows in np.array_split(np.arange(n), max(1, n // 16)):
        p = np.stack([X[rows], Y[rows]], axis=-1).reshape(-1, 1, 2)
        d = canvas.wrap(centres[None, :, :] - p)  # pixel to every centre
        power = np.sum(d * d, axis=-1) - weight
        i = np.argmin(power, axis=1)
        di = d[np.arange(len(i)), i]
        gap = np.hypot(*np.moveaxis(d - di[:, None, :], -1, 0))
        # Distance to the line where stone j's power distance equals stone
        # i's (straight, as power distances differ linearly), then a soft
        # minimum over all j, which rounds the cell's corners.
        edge = (power - power[np.arange(len(i)), i][:, None]) / np.maximum(2.0 * gap, 1e-9)
        edge[np.arange(len(i)), i] = np.inf
        soft = -k * np.log(np.sum(np.exp(-edge / k), axis=1))
        ids[rows] = i.reshape(len(rows), n)
        off[rows] = -di.reshape(len(rows), n, 2)
        cell[rows] = soft.reshape(len(rows), n)
    rho = np.hypot(off[..., 0], off[..., 1])
    dist = smooth_min(cell - SAND_HALF_JOINT * px, STONE_BULGE * radii[ids] - rho, 6.0 * px)
    return ids, off, dist


def make_cobble_height(canvas, ids, off, dist, radii):
    px, rng = canvas.px, canvas.rng
    count = len(radii)
    r = radii[ids]
    edge = dist + 0.4 * px * canvas.noise(2.0) + 1.5 * px * canvas.noise(8.0)
    rise = np.clip(edge / (STONE_SHOULDER * r), 0.0, 1.0)
    shoulder = np.sqrt(1.0 - (1.0 - rise) ** 2)
    # A gentle dome over the whole stone, tilted a little per stone, lumpy.
    u = off / (STONE_BULGE * r)[..., None]
    dome = 1.0 - np.sum(u * u, axis=-1)
    tilt = rng.normal(0.0, 0.035, (count, 2))[ids]
    crown = (rng.uniform(*STONE_TOP, count)[ids] - 0.08 * (1.0 - dome)
             + np.sum(tilt * u, axis=-1)
             + 0.025 * canvas.noise(14.0) + 0.008 * canvas.noise(4.0) + 0.003 * canvas.noise(1.0))
    sand = (SAND_LEVEL + 0.03 * canvas.noise(0.7) + 0.015 * canvas.noise(3.0)
            + 0.12 * np.clip(canvas.noise(2.0) - 1.8, 0.0, None)   # grit and pebbles
            + 0.10 * smoothstep(-7.0 * px, 0.0, dist))             # banked up to the stones
    height = np.maximum(sand, sand + (crown - sand) * shoulder)
    stone = smoothstep(0.05, 0.3, shoulder)                         # colour mask
    return np.clip(height, 0.0, 1.0), stone


def make_cobble_color(canvas, ids, off, radii, stone):
    rng = canvas.rng
    count = len(radii)
    palette = np.array([[128, 128, 124], [100, 104, 110], [150, 146, 136], [82, 84, 86],
                        [116, 118, 116], [152, 130, 104], [136, 118, 110], [118, 112, 100]],
                       dtype=float) / 255.0
    base = palette[rng.integers(0, len(palette), count)] * rng.uniform(0.85, 1.12, (count, 1))
    rock = base[ids]
    rock = rock * (1.0 + 0.06 * canvas.noise(10.0) + 0.05 * canvas.noise(3.0))[..., None]
    grain = canvas.noise(0.6)
    rock = rock * (1.0 + 0.05 * grain)[..., None]
    rock = np.where((grain > 2.4)[..., None], rock * 0.6, rock)            # dark mica
    rock = np.where((grain < -2.5)[..., None], rock * 0.5 + 0.4, rock)     # pale quartz
    # A quartz vein across a few stones: a wavy band through the stone.
    angle = rng.uniform(0, np.pi, count)
    shift = rng.uniform(-0.5, 0.5, count)
    veined = rng.uniform(0, 1, count) < 0.1
    across = (off[..., 0] * -np.sin(angle[ids]) + off[..., 1] * np.cos(angle[ids])) / radii[ids]
    band = np.abs(across - shift[ids] + 0.04 * canvas.noise(12.0))
    vein = veined[ids] * (1.0 - smoothstep(0.02, 0.08, band))
    rock = rock + (np.array([0.86, 0.84, 0.8]) - rock) * (0.6 * vein)[..., None]

    sand = np.array([176, 152, 112]) / 255.0 * (1.0 + 0.12 * canvas.noise(0.7)
                                                + 0.06 * canvas.noise(5.0))[..., None]
    grit = canvas.noise(0.8)
    sand = np.where((grit > 1.8)[..., None], sand * 0.6, sand)
    sand = np.where((grit < -2.2)[..., None], sand * 0.6 + 0.35, sand)
    color = sand + (rock - sand) * stone[..., None]
    return np.clip(color, 0.0, 1.0)


def make_cobblestones(canvas):
    """Rounded stones of varied size, packed at random, in sandy joints."""
    centres, radii = pack_stones(canvas)
    ids, off, dist = cobble_layout(canvas, centres, radii)
    height, stone = make_cobble_height(canvas, ids, off, dist, radii)
    return make_cobble_color(canvas, ids, off, radii, stone), height


# --- Tiles -------------------------------------------------------------------

TILES = 4                    # tiles along each side: 128 pixels at 512
GROUT_HALF = 1.5             # grout on each side of a grout line
GROUT_JITTER = 0.4           # +- inset of each tile side
BEVEL = 7.0                  # width of the bevelled edge
TILE_CORNER = 3.0            # rounding of the tile's corners seen face on
GROUT_LEVEL = 0.1
EDGE_LEVEL = 0.38            # where the bevel meets the tile's side
TILE_FACE = (0.88, 0.93)     # a tile's face height, chosen per tile
CRACKED = 2                  # tiles with a crack across
CHIPPED = 3                  # tiles with a chipped corner or edge
CHIP_RADIUS = (9.0, 17.0)


def tile_layout(canvas):
    """Per pixel: tile id, offset from the tile's centre and the signed
    distance to the tile's outline (positive inside), plus each tile's half
    sizes. Grout lines run along the picture's border, so it tiles."""
    n, px, rng = canvas.size, canvas.px, canvas.rng
    cell = n / TILES
    X, Y = canvas.grid()
    col, row = np.floor(X / cell).astype(int), np.floor(Y / cell).astype(int)
    ids = row * TILES + col
    count = TILES * TILES
    inset = (GROUT_HALF + rng.uniform(-GROUT_JITTER, GROUT_JITTER, (4, count))) * px
    left = np.arange(count) % TILES * cell + inset[0]
    right = (np.arange(count) % TILES + 1) * cell - inset[1]
    bottom = np.arange(count) // TILES * cell + inset[2]
    top = (np.arange(count) // TILES + 1) * cell - inset[3]
    centre = np.stack([(left + right) / 2, (bottom + top) / 2], axis=-1)
    half = np.stack([(right - left) / 2, (top - bottom) / 2], axis=-1)
    off = np.stack([X, Y], axis=-1) - centre[ids]
    dist = rounded_box(off[..., 0], off[..., 1], half[ids, 0], half[ids, 1], TILE_CORNER * px)
    return ids, off, dist, half


def side_point(half, side, along):
    """A point on side 0 to 3 (left, right, bottom, top) of a tile of half
    sizes `half`, `along` (-1 to 1) of the way from its middle to its ends,
    relative to the tile's centre."""
    hx, hy = half
    return [np.array([-hx, along * hy]), np.array([hx, along * hy]),
            np.array([along * hx, -hy]), np.array([along * hx, hy])][side]


def crack_distance(canvas, off, ids, half, tile):
    """Distance from each pixel of one tile to a crack across it: a jagged
    line from one side to another, sometimes with a branch to a third."""
    px, rng = canvas.px, canvas.rng
    hx = half[tile][0]
    while True:                                   # long enough to read as a crack
        sides = rng.permutation(4)
        start = side_point(half[tile], sides[0], rng.uniform(-0.7, 0.7))
        end = side_point(half[tile], sides[1], rng.uniform(-0.7, 0.7))
        if np.hypot(*(end - start)) > 1.2 * hx:
            break
    paths = [(start, end)]
    if rng.uniform() < 0.7:                       # a branch to a third side
        paths.append((start + (end - start) * rng.uniform(0.3, 0.7),
                      side_point(half[tile], sides[2], rng.uniform(-0.6, 0.6))))
    inside = ids == tile
    p = off[inside]
    best = np.full(len(p), np.inf)
    for a, b in paths:
        t = np.linspace(0.0, 1.0, 17)
        along = b - a
        normal = np.array([-along[1], along[0]]) / np.hypot(*along)
        walk = np.cumsum(rng.normal(0.0, 2.2 * px, len(t)))
        walk -= walk[0] + (walk[-1] - walk[0]) * t            # pinned at both ends
        points = a + t[:, None] * along + walk[:, None] * normal
        for q0, q1 in zip(points[:-1], points[1:]):
            seg = q1 - q0
            u = np.clip(((p - q0) @ seg) / (seg @ seg), 0.0, 1.0)
            best = np.minimum(best, np.hypot(*(p - q0 - u[:, None] * seg).T))
    dist = np.full(ids.shape, np.inf)
    dist[inside] = best
    return dist


def chip_tiles(canvas, off, ids, half, dist, tiles):
    """Chips off a corner or a side of each of `tiles`: per pixel how much is
    chipped away (0 to 1) and the broken surface's height there, a rough
    scoop that runs deepest at the tile's edge."""
    px, rng = canvas.px, canvas.rng
    chip = np.zeros(ids.shape)
    scoop = np.ones(ids.shape)
    wobble = canvas.noise(2.0)
    for t in tiles:
        if rng.uniform() < 0.6:
            centre = half[t] * rng.choice([-1.0, 1.0], 2)                        # a corner
        else:
            centre = side_point(half[t], rng.integers(4), rng.uniform(-0.6, 0.6))  # a side
        inside = ids == t
        r = np.hypot(*np.moveaxis(off - centre, -1, 0)) / (rng.uniform(*CHIP_RADIUS) * px)
        chip = np.maximum(chip, inside * (1.0 - smoothstep(0.9, 1.0, r + 0.1 * wobble)))
        scoop = np.where(inside, np.minimum(scoop, 0.25 + 0.5 * np.minimum(r, 1.0) ** 2), scoop)
    chip = chip * smoothstep(-1.0 * px, 0.0, dist)
    return chip, scoop + 0.03 * canvas.noise(1.2) + 0.015 * canvas.noise(3.0)


def make_tiles(canvas):
    """Glazed square tiles with bevelled edges in thin grout, a few cracked or
    chipped."""
    px, rng = canvas.px, canvas.rng
    ids, off, dist, half = tile_layout(canvas)
    count = TILES * TILES

    # The face: level and lippage per tile, a slight waviness in the glaze.
    tilt = rng.normal(0.0, 0.012, (count, 2))[ids]
    face = (rng.uniform(*TILE_FACE, count)[ids] + np.sum(tilt * off / half[ids], axis=-1)
            + 0.006 * canvas.noise(30.0) + 0.0015 * canvas.noise(2.0))
    u = np.clip(dist / (BEVEL * px), 0.0, 1.0)
    bevel = smooth_min(u, 1.0, 0.35) / smooth_min(1.0, 1.0, 0.35)  # a chamfer rounded at its top
    side = smoothstep(-0.8 * px, 0.6 * px, dist)
    tile = EDGE_LEVEL + (face - EDGE_LEVEL) * bevel
    grout = (GROUT_LEVEL + 0.02 * canvas.noise(0.6) + 0.01 * canvas.noise(3.0)
             + 0.06 * smoothstep(-1.5 * px, 0.0, dist))
    height = grout + (tile - grout) * side

    # Cracks through the glaze and chips that show the tile's body.
    order = rng.permutation(count)
    crack = np.full(ids.shape, np.inf)
    for t in order[:CRACKED]:
        crack = np.minimum(crack, crack_distance(canvas, off, ids, half, t))
    groove = np.exp(-(crack / (0.9 * px)) ** 2)
    height = height - 0.3 * groove * side
    chip, broken = chip_tiles(canvas, off, ids, half, dist, order[CRACKED:CRACKED + CHIPPED])
    height = height + (np.minimum(height, broken) - height) * chip
    height = np.clip(height, 0.0, 1.0)

    # Colour: a blue-green glaze that varies from tile to tile, thinner and
    # paler over the bevels; pale grey grout; buff clay where a chip broke off.
    glaze = np.array([46, 112, 118]) / 255.0 * rng.uniform(0.85, 1.15, (count, 1)) \
        + rng.normal(0.0, 0.02, (count, 3))
    color = glaze[ids] * (1.0 + 0.04 * canvas.noise(24.0) + 0.03 * canvas.noise(6.0))[..., None]
    color = color + (np.array([0.55, 0.72, 0.70]) - color) * (0.45 * (1.0 - bevel))[..., None]
    specks = canvas.noise(0.7)
    color = np.where((specks > 2.8)[..., None], color * 0.5, color)
    clay = np.array([0.86, 0.80, 0.70]) * (1.0 + 0.06 * canvas.noise(0.8))[..., None]
    color = color + (clay - color) * chip[..., None]
    color = color * (1.0 - 0.65 * groove)[..., None]
    grout = np.array([0.70, 0.69, 0.65]) * (1.0 + 0.08 * canvas.noise(0.6)
                                            + 0.04 * canvas.noise(5.0))[..., None]
    color = grout + (color - grout) * smoothstep(0.0, 1.0, (dist + 0.5 * px) / px)[..., None]
    return np.clip(color, 0.0, 1.0), height


# --- Deep relief -------------------------------------------------------------

PANELS = 3                   # recesses along each side: 171 pixel cells at 512
RIB_HALF = 12.0              # rib on each side of a cell line
LEDGE = 14.0                 # width of the step part-way down
RECESS_CORNER = (7.0, 5.0)   # rounding of the opening's and the floor's corners
BOSS_RADIUS = 19.0
WALL = 2.5                   # half the run of each wall, lip to foot
RIB_LEVEL = 0.96
LEDGE_LEVEL = (0.52, 0.58)   # chosen per recess
FLOOR_LEVEL = (0.04, 0.07)
BOSS_LEVEL = (0.42, 0.5)     # above the floor


def make_deep_relief(canvas):
    """A carved stone panel: square recesses between ribs whose middle lines
    run along the picture's border, each recess stepped down by a ledge to a
    floor with a round boss; steep walls of a few pixels."""
    n, px, rng = canvas.size, canvas.px, canvas.rng
    cell = n / PANELS
    X, Y = canvas.grid()
    col, row = np.floor(X / cell).astype(int), np.floor(Y / cell).astype(int)
    ids = row * PANELS + col
    count = PANELS * PANELS
    dx, dy = X - (col + 0.5) * cell, Y - (row + 0.5) * cell
    half = cell / 2 - RIB_HALF * px

    # Worn, nicked outlines: a slow wobble and sparse bites along the edges.
    nicks = np.clip(canvas.noise(2.5) - 1.2, 0.0, None)
    wobble = 0.5 * px * canvas.noise(3.0)
    opening = rounded_box(dx, dy, half, half, RECESS_CORNER[0] * px) + wobble + 2.5 * px * nicks
    inner = half - LEDGE * px
    floor = rounded_box(dx, dy, inner, inner, RECESS_CORNER[1] * px) + wobble

    rib = (RIB_LEVEL + 0.003 * canvas.noise(1.0) + 0.005 * canvas.noise(8.0)
           - 0.05 * np.clip(canvas.noise(1.5) - 2.6, 0.0, None)            # pits
           - 0.05 * (1.0 - np.clip(-opening / (4.0 * px), 0.0, 1.0)) ** 2)  # worn lip
    marks = canvas.streaks(16.0, 2.0, np.pi / 4)                           # chisel marks
    ledge = rng.uniform(*LEDGE_LEVEL, count)[ids] + 0.004 * marks + 0.002 * canvas.noise(1.0)
    bottom = (rng.uniform(*FLOOR_LEVEL, count)[ids] + 0.004 * marks
              + 0.002 * canvas.noise(1.0) + 0.004 * canvas.noise(10.0))
    rho = np.hypot(dx, dy) / (BOSS_RADIUS * px)
    boss = rng.uniform(*BOSS_LEVEL, count)[ids] * np.sqrt(np.clip(1.0 - rho ** 4, 0.0, 1.0))
    bottom = bottom + boss

    down = smoothstep(-WALL * px, WALL * px, opening)
    deeper = smoothstep(-WALL * px, WALL * px, floor)
    height = rib + (ledge - rib) * down
    height = height + (bottom - height) * deeper
    height = np.clip(height, 0.0, 1.0)

    # Colour: a buff limestone with faint bedding, mottling and grains; the
    # tooled surfaces in the recesses are a little paler and rougher.
    stone = np.array([184, 166, 136]) / 255.0
    bedding = canvas.streaks(160.0, 5.0, 0.08)
    color = stone * (1.0 + 0.05 * bedding + 0.05 * canvas.noise(16.0) + 0.03 * canvas.noise(4.0)
                     + 0.04 * canvas.noise(0.7))[..., None]
    grain = canvas.noise(0.8)
    color = np.where((grain > 2.3)[..., None], color * 0.7, color)
    color = np.where((grain < -2.6)[..., None], color * 0.5 + 0.45, color)
    tooled = down * (1.0 + 0.04 * marks)
    color = color + (np.array([0.78, 0.72, 0.62]) - color) * (0.25 * tooled)[..., None]
    return np.clip(color, 0.0, 1.0), height


MAKERS = {
    "bricks": make_bricks,
    "cobblestones": make_cobblestones,
    "tiles": make_tiles,
    "deep_relief": make_deep_relief,
}


def save(array, path):
    pixels = np.clip(np.round(array * 255.0), 0, 255).astype(np.uint8)
    if pixels.ndim == 2:
        pixels = np.repeat(pixels[..., None], 3, axis=-1)
    # High quality and no chroma subsampling: JPEG artefacts bend normals.
    Image.fromarray(pixels, "RGB").save(path, quality=97, subsampling=0)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--material", default="bricks", choices=MATERIALS)
    parser.add_argument("--seed", type=int, default=7)
    parser.add_argument("--size", type=int, default=512, choices=[256, 512, 1024, 2048])
    parser.add_argument("--out", help="folder of the three pictures (default: Content/Textures"
                                      " for the bricks, Content/Textures/<material> otherwise)")
    args = parser.parse_args()
    out = args.out or os.path.join("Content", "Textures",
                                   "" if args.material == "bricks" else args.material)

    canvas = Canvas(args.size, np.random.default_rng(args.seed))
    color, height = MAKERS[args.material](canvas)
    normals = make_normals(canvas, height, MATERIAL_SCALE_BIAS[args.material][0])

    os.makedirs(out, exist_ok=True)
    save(color, os.path.join(out, "color_map.jpg"))
    save(height, os.path.join(out, "height_map.jpg"))
    save(normals * 0.5 + 0.5, os.path.join(out, "normal_map.jpg"))


if __name__ == "__main__":
    main()
