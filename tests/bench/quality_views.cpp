// Draws the directional light's cube in fixed views with the shipped
// programs (plain normal mapping, offset parallax, parallax occlusion mapping)
// and with other occlusion programs read from files, and measures each
// against a reference occlusion program: per view the mean and 99th
// percentile of the per-pixel error (largest of |dR|, |dG|, |dB|) over the
// pixels the cube covers whole; then the same for the faces' interiors and,
// apart, for a band along the edges and the outline (found from the frame's
// transforms and the relief's shell), with the outline figure: pixels that
// are cube in one picture and sky in the other; then the background inside
// the cube and the outline's coverage (each frame is drawn again against
// black for it); and, at the far view turned in small steps, the sparkle
// (temporal high-pass difference). The views: face on, oblique, grazing,
// close up, far, an edge against the sky and a corner on the bricks, the
// edge and the corner on the deep relief, scale 0 and a negative scale, a
// face seen nearly edge-on two ways, the deep relief under the point light
// (whose programs are the shipped point light's for every occlusion
// candidate: the others are directional), and the relief raised off the
// faces and deepened.
// scripts/quality writes the reference and turns the saved frames into PNG.
//   quality_views OUTDIR REFERENCE [NAME=FILE]... [--time FRAMES] [--rounds N]
// (run from the folder that holds Content/); NAME@N=FILE draws FILE with the
// height map filtered at anisotropy N instead of the demo's choice. OUTDIR
// receives VIEW-NAME.ppm, each program's frame, VIEW-band.ppm, the pixels
// measured as band (white) and as interiors (grey), and worst-VIEW-NAME-K.ppm,
// an occlusion program's K-th worst region beside the reference's and the
// error (x8), three times enlarged. With
// --time, every program then draws the oblique view FRAMES times a round, the
// programs one after another (each round starting one further along), for N
// rounds (default 5), and the median ms per frame is printed (glFinish after
// each frame).
#include "bench_start.h"

#include "assets/shader.h"
#include "common/shared_state.h"
#include "gl/opengl.h"
#include "content/programs_gl.h"
#include "content/materials.h"
#include "content/materials_gl.h"
#include "scene/scene.h"
#include "shell/main_window.h"

#include <windows.h>
#include <GL/glu.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {
const float MATERIAL_RELIEF = -1000.0f;

struct View {
    const char* name;
    float heading;  // degrees about y
    float pitch;    // degrees about x
    float cameraZ;  // distance of the eye from the cube's centre
    int material;
    int light;
    // The relief's scale and bias as S/s and B/b set them, or the material's.
    float scale = MATERIAL_RELIEF, bias = MATERIAL_RELIEF;
};

// The oblique view is the drag of scripts/bench and the screenshots: 200
// pixels right and 100 down at 0.3 degrees a pixel. At heading 63 the +z
// face's centre is seen 77 degrees off its normal. At heading 35, close up,
// the edge between +z and +x stands against the sky on the right and the
// edge between +z and -x, both faces in view, runs down the left half; at
// heading 45 and pitch 35.26 the eye looks straight at the corner of +z, -x
// and +y.
const float CORNER_PITCH = 35.26f;  // degrees: asin(1 / sqrt(3))
const View VIEWS[] = {
    {"face-on", 0.0f, 0.0f, 4.0f, MATERIAL_BRICKS, LIGHT_DIR},
    {"oblique", 60.0f, 30.0f, 4.0f, MATERIAL_BRICKS, LIGHT_DIR},
    {"grazing", 63.0f, 0.0f, 4.0f, MATERIAL_BRICKS, LIGHT_DIR},
    {"close", 60.0f, 30.0f, 2.5f, MATERIAL_BRICKS, LIGHT_DIR},
    {"far", 60.0f, 30.0f, 10.0f, MATERIAL_BRICKS, LIGHT_DIR},
    {"edge", 35.0f, 0.0f, 2.5f, MATERIAL_BRICKS, LIGHT_DIR},
    {"corner", 45.0f, CORNER_PITCH, 3.0f, MATERIAL_BRICKS, LIGHT_DIR},
    {"edge-deep", 35.0f, 0.0f, 2.5f, MATERIAL_DEEP_RELIEF, LIGHT_DIR},
    {"corner-deep", 45.0f, CORNER_PITCH, 3.0f, MATERIAL_DEEP_RELIEF, LIGHT_DIR},
    // Four presses of s from the start, and eight: the flat cube, and the
    // relief turned inside out (the bricks sunk, the joints raised).
    {"scale-0", 60.0f, 30.0f, 4.0f, MATERIAL_BRICKS, LIGHT_DIR, 0.0f, -0.03f},
    {"scale-neg", 60.0f, 30.0f, 4.0f, MATERIAL_BRICKS, LIGHT_DIR, -0.04f, -0.03f},
    // The right drag of 67 pixels right and 27 down from the start: the -x
    // face seen about 8 degrees off edge-on; and the +z face 5 degrees off.
    {"grazing-face", 20.1f, 8.1f, 4.0f, MATERIAL_BRICKS, LIGHT_DIR},
    {"edge-on-5", 85.0f, 0.0f, 4.0f, MATERIAL_BRICKS, LIGHT_DIR},
    {"point-deep", 60.0f, 30.0f, 4.0f, MATERIAL_DEEP_RELIEF, LIGHT_POINT},
    // The relief raised off the faces (five presses of B), and deepened (six
    // of S, two of b).
    {"bias-up", 60.0f, 30.0f, 4.0f, MATERIAL_BRICKS, LIGHT_DIR, 0.04f, 0.02f},
    {"scale-up", 60.0f, 30.0f, 4.0f, MATERIAL_BRICKS, LIGHT_DIR, 0.10f, -0.05f},
};
const int TIMED_VIEW = 1;
const int SPARKLE_VIEW = 4;
const int SPARKLE_FRAMES = 16;
const float SPARKLE_STEP = 0.25f;  // degrees of heading per frame

enum Kind { KIND_PLAIN, KIND_OFFSET, KIND_OCCLUSION };

struct Candidate {
    std::string name;
    Kind kind;
    // Occlusion programs only: the two passes, each face's relief and the
    // carved solid near the edges (OCCLUSION_PASSES).
    unsigned int programs[2];
    ProgramUniforms uniforms[2];
    int heightAnisotropy;  // the height map's for this program; 0: as the demo sets it
};

typedef std::vector<unsigned char> Frame;  // RGB, bottom row first

const int OCCLUSION_PASSES[2] = {
    programVariant(techniqueOf(TECHNIQUE_OCCLUSION).passes[0].programTechnique, VIEW_LIT),
    programVariant(techniqueOf(TECHNIQUE_OCCLUSION).passes[1].programTechnique, VIEW_LIT)};

void deletePrograms(Candidate& candidate)
{
    for (unsigned int& program : candidate.programs)
        if (program)
            glDeleteProgram(program);
}

// Puts candidate's occlusion programs where the frame draws them.
void useOcclusion(const Candidate& candidate)
{
    for (int pass = 0; pass < 2; ++pass) {
        lightingPrograms[LIGHT_DIR].variants[OCCLUSION_PASSES[pass]] = candidate.programs[pass];
        lightingPrograms[LIGHT_DIR].uniforms[OCCLUSION_PASSES[pass]] = candidate.uniforms[pass];
    }
}

bool buildOcclusion(const std::string& path, Candidate& candidate)
{
    ShaderFile file;
    std::string problem;
    if (!readShaderFile(path.c_str(), file, problem)) {
        std::printf("%s: cannot be read %s\n", path.c_str(), problem.c_str());
        return false;
    }
    for (int pass = 0; pass < 2; ++pass) {
        const ProgramBuild build = buildShaderProgram(file, variantLines(OCCLUSION_PASSES[pass]));
        if (!build.program) {
            std::printf("%s: failed to build:\n%s\n", path.c_str(), build.log.c_str());
            return false;
        }
        candidate.programs[pass] = build.program;
        candidate.uniforms[pass] = findUniforms(build.program);
    }
    return true;
}

double secondsNow()
{
    LARGE_INTEGER frequency, counter;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&counter);
    return static_cast<double>(counter.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// Makes material current the way M does, waiting for its pictures the first
// time (they are decoded on the worker thread); false when it cannot be shown.
bool showMaterial(int material)
{
    for (int press = 0; press < MATERIAL_COUNT && materialSettings.current() != material; ++press) {
        const int before = materialSettings.current();
        requestNextMaterial();
        const double deadline = secondsNow() + 120.0;
        while (materialSettings.current() == before && secondsNow() < deadline) {
            updateMaterials();
            Sleep(2);
        }
    }
    return materialSettings.current() == material;
}

// Draws the demo's frame (no display is linked in) with candidate in view,
// turned extraHeading further, and reads it back (unless readBack is false);
// alpha, if given, receives the frame's alpha: the share of each pixel the
// cube covers (the clear alpha is 0, the cube's 1).
Frame draw(const Candidate& candidate, const View& view, float extraHeading = 0.0f, bool readBack = true,
           std::vector<unsigned char>* alpha = nullptr)
{
    lightType = view.light;
    splitView = false;
    displayHelp = false;
    disableColorMapTexture = false;
    disableParallax = candidate.kind == KIND_PLAIN;
    parallaxTechnique = candidate.kind == KIND_OCCLUSION ? TECHNIQUE_OCCLUSION : TECHNIQUE_OFFSET;
    if (candidate.kind == KIND_OCCLUSION)
        useOcclusion(candidate);
    if (!showMaterial(view.material)) {
        std::printf("the material %s cannot be shown\n", MATERIALS[view.material].name);
        std::exit(1);
    }
    // The material keeps its own relief: it is put back after the frame.
    const float materialScale = parallaxScale, materialBias = parallaxBias;
    if (view.scale != MATERIAL_RELIEF) {
        parallaxScale = view.scale;
        parallaxBias = view.bias;
    }
    orbitHeading = view.heading + extraHeading;
    orbitPitch = view.pitch;
    cameraPos[2] = view.cameraZ;
    updateLightPosition();
    // Another anisotropy for the height map: the frame leaves the height map's
    // filtering alone while maxAnisotropy says the driver has none.
    const int driverAnisotropy = maxAnisotropy;
    if (candidate.heightAnisotropy > 0 && driverAnisotropy > 1) {
        glBindTexture(GL_TEXTURE_2D, heightMapTexture);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, candidate.heightAnisotropy);
        glBindTexture(GL_TEXTURE_2D, 0);
        maxAnisotropy = 1;
    }
    renderFrame();
    glFinish();
    Frame frame = readBack ? readBackBuffer(true) : Frame();
    if (readBack && alpha) {
        // Drawn again against black: the sky's share of a pixel is how far its
        // blue falls.
        const float sky[4] = {clearColour[0], clearColour[1], clearColour[2], clearColour[3]};
        clearColour[0] = clearColour[1] = clearColour[2] = 0.0f;
        renderFrame();
        glFinish();
        std::copy(sky, sky + 4, clearColour);
        const Frame black = readBackBuffer(true);
        alpha->resize(frame.size() / 3);
        for (std::size_t i = 0; i < alpha->size(); ++i) {
            const int fall = frame[i * 3 + 2] - black[i * 3 + 2];
            (*alpha)[i] = static_cast<unsigned char>(255 - std::min(255, std::max(0, fall * 255 / 229)));
        }
    }
    if (maxAnisotropy != driverAnisotropy) {
        maxAnisotropy = driverAnisotropy;
        glBindTexture(GL_TEXTURE_2D, heightMapTexture);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, driverAnisotropy);
        glBindTexture(GL_TEXTURE_2D, 0);
    }
    parallaxScale = materialScale;
    parallaxBias = materialBias;
    return frame;
}

// Pixels of the clear colour in frame that lie more than INSIDE_MARGIN
// pixels inside the outline of plain (the cube without relief): where the
// carved solid would have to be empty for the background to show.
const int INSIDE_MARGIN = 12;

long long skyInside(const Frame& frame, const Frame& plain, const unsigned char clear[3], int width, int height)
{
    // Erodes the plain cube's pixels by the margin, along rows, then columns.
    std::vector<unsigned char> cube(static_cast<std::size_t>(width) * height), rows(cube.size());
    for (std::size_t i = 0; i < cube.size(); ++i)
        cube[i] = std::memcmp(&plain[i * 3], clear, 3) != 0 ? 1 : 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            unsigned char all = 1;
            for (int d = -INSIDE_MARGIN; d <= INSIDE_MARGIN && all; ++d)
                all = x + d >= 0 && x + d < width && cube[static_cast<std::size_t>(y) * width + x + d];
            rows[static_cast<std::size_t>(y) * width + x] = all;
        }
    long long count = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * width + x;
            unsigned char all = 1;
            for (int d = -INSIDE_MARGIN; d <= INSIDE_MARGIN && all; ++d)
                all = y + d >= 0 && y + d < height && rows[static_cast<std::size_t>(y + d) * width + x];
            count += all && std::memcmp(&frame[i * 3], clear, 3) == 0 ? 1 : 0;
        }
    return count;
}

// The outline's pixels (covered at least in part, beside one the cube does
// not cover at all) and of those the ones covered only in part.
struct Coverage {
    long long outline;
    long long partial;
};

Coverage outlineCoverage(const std::vector<unsigned char>& alpha, int width, int height)
{
    Coverage coverage = {0, 0};
    for (int y = 1; y + 1 < height; ++y)
        for (int x = 1; x + 1 < width; ++x) {
            const unsigned char a = alpha[static_cast<std::size_t>(y) * width + x];
            if (a == 0)
                continue;
            bool besideSky = false;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    besideSky = besideSky || alpha[static_cast<std::size_t>(y + dy) * width + x + dx] == 0;
            coverage.outline += besideSky ? 1 : 0;
            coverage.partial += besideSky && a < 255 ? 1 : 0;
        }
    return coverage;
}


int pixelError(const Frame& a, const Frame& b, std::size_t pixel)
{
    int worst = 0;
    for (int c = 0; c < 3; ++c)
        worst = std::max(worst, std::abs(a[pixel * 3 + c] - b[pixel * 3 + c]));
    return worst;
}

struct ErrorFigures {
    double mean;
    int p99;
};

ErrorFigures errorFigures(const Frame& a, const Frame& b, const std::vector<bool>& mask)
{
    long long histogram[256] = {};
    long long count = 0, sum = 0;
    for (std::size_t i = 0; i < mask.size(); ++i)
        if (mask[i]) {
            const int e = pixelError(a, b, i);
            ++histogram[e];
            sum += e;
            ++count;
        }
    ErrorFigures figures = {count ? static_cast<double>(sum) / count : 0.0, 0};
    long long seen = 0;
    for (int e = 0; e < 256; ++e) {
        seen += histogram[e];
        if (seen * 100 >= count * 99) {
            figures.p99 = e;
            break;
        }
    }
    return figures;
}

// Where a pixel's eye ray meets the relief's shell: the box between the
// faces' lowest relief (height 0, "bias" texture units off each face; one
// texture unit is two object units on this cube) and their highest (height 1).
// A ray that misses the outer box meets nothing of the relief; a ray whose
// run through the shell, before it reaches the inner box (solid under every
// face), passes where two faces' reliefs reach (two coordinates past the
// inner box) may meet a neighbour's relief. Those pixels, their neighbours and
// the pixels on both sides of the outer box's outline (a multisampled pixel
// mixes rays a fraction of a pixel apart) form the band along the edges and
// the outline; the other pixels whose ray meets the shell are the faces'
// interiors.
enum PixelKind { PIXEL_SKY, PIXEL_INTERIOR, PIXEL_BAND };

struct PixelKinds {
    std::vector<unsigned char> kind;  // PixelKind, GL rows (bottom first)
    std::vector<bool> cube;           // the pixel's centre ray meets the cube of side 2
};

struct Box {
    double lo[3], hi[3];
};

// Clips the ray o + t d to the box, t in [t0, t1]; false when it misses.
bool clipToBox(const double o[3], const double d[3], const Box& box, double& t0, double& t1)
{
    for (int a = 0; a < 3; ++a) {
        if (d[a] == 0.0) {
            if (o[a] < box.lo[a] || o[a] > box.hi[a])
                return false;
            continue;
        }
        double enter = (box.lo[a] - o[a]) / d[a], leave = (box.hi[a] - o[a]) / d[a];
        if (enter > leave)
            std::swap(enter, leave);
        t0 = std::max(t0, enter);
        t1 = std::min(t1, leave);
        if (t0 > t1)
            return false;
    }
    return true;
}

Box centredBox(double half)
{
    return {{-half, -half, -half}, {half, half, half}};
}

// Classifies the pixels of the frame just drawn, from the matrices it left
// (the projection and the camera with the cube's turn; the display is not
// linked in), for a relief of the given scale and bias.
PixelKinds classifyPixels(int width, int height, double scale, double bias)
{
    double model[16], projection[16];
    int viewport[4];
    glGetDoublev(GL_MODELVIEW_MATRIX, model);
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    glGetIntegerv(GL_VIEWPORT, viewport);
    const double outer = 1.0 + 2.0 * std::max(0.0, scale + bias), inner = 1.0 + 2.0 * std::min(0.0, bias);
    const Box outerBox = centredBox(outer), innerBox = centredBox(inner), cubeBox = centredBox(1.0);
    // The twelve boxes along the edges where two faces' reliefs reach.
    std::vector<Box> edges;
    for (int a = 0; a < 3; ++a)
        for (int b = a + 1; b < 3; ++b)
            for (int signs = 0; signs < 4; ++signs) {
                Box box = outerBox;
                const int axes[2] = {a, b};
                for (int k = 0; k < 2; ++k) {
                    const bool positive = ((signs >> k) & 1) != 0;
                    box.lo[axes[k]] = positive ? inner : -outer;
                    box.hi[axes[k]] = positive ? outer : -inner;
                }
                edges.push_back(box);
            }
    const std::size_t pixels = static_cast<std::size_t>(width) * height;
    PixelKinds result = {std::vector<unsigned char>(pixels, PIXEL_SKY), std::vector<bool>(pixels, false)};
    std::vector<unsigned char> kind(pixels, PIXEL_SKY);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            double o[3], f[3];
            gluUnProject(x + 0.5, y + 0.5, 0.0, model, projection, viewport, &o[0], &o[1], &o[2]);
            gluUnProject(x + 0.5, y + 0.5, 1.0, model, projection, viewport, &f[0], &f[1], &f[2]);
            const double d[3] = {f[0] - o[0], f[1] - o[1], f[2] - o[2]};
            const std::size_t i = static_cast<std::size_t>(y) * width + x;
            double c0 = 0.0, c1 = 1.0;
            result.cube[i] = clipToBox(o, d, cubeBox, c0, c1);
            double t0 = 0.0, t1 = 1.0;
            if (!clipToBox(o, d, outerBox, t0, t1))
                continue;
            double i0 = t0, i1 = t1;
            const double end = clipToBox(o, d, innerBox, i0, i1) ? i0 : t1;
            kind[i] = PIXEL_INTERIOR;
            for (const Box& box : edges) {
                double e0 = t0, e1 = end;
                if (clipToBox(o, d, box, e0, e1)) {
                    kind[i] = PIXEL_BAND;
                    break;
                }
            }
        }
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * width + x;
            result.kind[i] = kind[i];
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    if (nx < 0 || ny < 0 || nx >= width || ny >= height)
                        continue;
                    const unsigned char next = kind[static_cast<std::size_t>(ny) * width + nx];
                    if (next == PIXEL_BAND || (next == PIXEL_SKY) != (kind[i] == PIXEL_SKY))
                        result.kind[i] = PIXEL_BAND;
                }
        }
    return result;
}

// Pixels where the cube as the classifier sees it and the frame's cube (its
// pixels other than the clear colour) part, away from the cube's outline: 0
// when the classifier uses the frame's own transforms.
long long misplacedPixels(const PixelKinds& kinds, const Frame& frame, const unsigned char clear[3], int width,
                          int height)
{
    long long count = 0;
    for (int y = 1; y + 1 < height; ++y)
        for (int x = 1; x + 1 < width; ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * width + x;
            if ((std::memcmp(&frame[i * 3], clear, 3) != 0) == kinds.cube[i])
                continue;
            bool outline = false;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    outline = outline || kinds.cube[static_cast<std::size_t>(y + dy) * width + x + dx] != kinds.cube[i];
            count += outline ? 0 : 1;
        }
    return count;
}

// Pixels that are cube in one frame and sky in the other (covered at least
// half, from their alphas), and of those the ones that are cube in a only.
struct OutlineFigures {
    long long differing;
    long long onlyInA;
};

OutlineFigures outlineFigures(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b)
{
    OutlineFigures figures = {0, 0};
    for (std::size_t i = 0; i < a.size(); ++i) {
        const bool cubeA = a[i] >= 128, cubeB = b[i] >= 128;
        figures.differing += cubeA != cubeB ? 1 : 0;
        figures.onlyInA += cubeA && !cubeB ? 1 : 0;
    }
    return figures;
}

// The classification as a picture: sky black, interiors grey, the band white.
Frame kindPicture(const PixelKinds& kinds)
{
    static const unsigned char SHADES[3] = {0, 110, 255};
    Frame picture(kinds.kind.size() * 3);
    for (std::size_t i = 0; i < kinds.kind.size(); ++i)
        std::memset(&picture[i * 3], SHADES[kinds.kind[i]], 3);
    return picture;
}

const int CROP_W = 64, CROP_H = 48, CROP_ZOOM = 3, CROPS_KEPT = 2;

// Saves the CROPS_KEPT windows of the largest summed error (not overlapping),
// each as candidate | reference | error x8, enlarged.
void saveWorstRegions(const std::string& stem, const Frame& frame, const Frame& reference, int width, int height)
{
    std::vector<int> error(static_cast<std::size_t>(width) * height);
    for (std::size_t i = 0; i < error.size(); ++i)
        error[i] = pixelError(frame, reference, i);
    std::vector<std::pair<int, int>> taken;
    for (int k = 0; k < CROPS_KEPT; ++k) {
        long long best = -1;
        int bx = 0, by = 0;
        for (int y = 0; y + CROP_H <= height; y += 4)
            for (int x = 0; x + CROP_W <= width; x += 4) {
                bool overlaps = false;
                for (const auto& t : taken)
                    overlaps = overlaps || (std::abs(t.first - x) < CROP_W && std::abs(t.second - y) < CROP_H);
                if (overlaps)
                    continue;
                long long sum = 0;
                for (int j = y; j < y + CROP_H; ++j)
                    for (int i = x; i < x + CROP_W; ++i)
                        sum += error[static_cast<std::size_t>(j) * width + i];
                if (sum > best) {
                    best = sum;
                    bx = x;
                    by = y;
                }
            }
        if (best <= 0)
            return;
        taken.push_back({bx, by});
        const int outW = 3 * CROP_W * CROP_ZOOM, outH = CROP_H * CROP_ZOOM;
        Frame out(static_cast<std::size_t>(outW) * outH * 3);
        for (int oy = 0; oy < outH; ++oy)
            for (int ox = 0; ox < outW; ++ox) {
                const int panel = ox / (CROP_W * CROP_ZOOM);
                const int x = bx + (ox % (CROP_W * CROP_ZOOM)) / CROP_ZOOM, y = by + oy / CROP_ZOOM;
                const std::size_t from = static_cast<std::size_t>(y) * width + x;
                unsigned char* to = &out[(static_cast<std::size_t>(oy) * outW + ox) * 3];
                for (int c = 0; c < 3; ++c)
                    to[c] = panel == 0   ? frame[from * 3 + c]
                            : panel == 1 ? reference[from * 3 + c]
                                         : static_cast<unsigned char>(std::min(255, error[from] * 8));
            }
        std::printf("  worst region %d of %s: x %d, y %d (from the top), %dx%d, error sum %lld\n", k + 1,
                    stem.c_str(), bx, height - by - CROP_H, CROP_W, CROP_H, best);
        savePpm(stem + "-" + std::to_string(k + 1) + ".ppm", out, outW, outH);
    }
}

// Mean over the mask and the inner frames of |f[t] - (f[t-1] + f[t+1]) / 2|,
// the largest channel's, 0-255.
double sparkle(const std::vector<Frame>& frames, const std::vector<bool>& mask)
{
    double sum = 0;
    long long count = 0;
    for (std::size_t t = 1; t + 1 < frames.size(); ++t)
        for (std::size_t i = 0; i < mask.size(); ++i) {
            if (!mask[i])
                continue;
            double worst = 0;
            for (int c = 0; c < 3; ++c) {
                const double d = frames[t][i * 3 + c] - 0.5 * (frames[t - 1][i * 3 + c] + frames[t + 1][i * 3 + c]);
                worst = std::max(worst, d < 0 ? -d : d);
            }
            sum += worst;
            ++count;
        }
    return count ? sum / count : 0.0;
}

// CPU time of every thread of the process (the renderer's included), in
// seconds: less disturbed than wall time by other programs on a shared machine.
double cpuSecondsNow()
{
    FILETIME created, exited, kernel, user;
    if (!GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user))
        return 0.0;
    const auto seconds = [](const FILETIME& t) {
        return static_cast<double>((static_cast<unsigned long long>(t.dwHighDateTime) << 32) | t.dwLowDateTime) * 1e-7;
    };
    return seconds(kernel) + seconds(user);
}
} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::printf("usage: quality_views OUTDIR REFERENCE [NAME=FILE]... [--time FRAMES]\n");
        return 2;
    }
    const std::string outDir = argv[1];
    HINSTANCE instance = GetModuleHandleA(nullptr);
    if (!startDemoForFrames(instance))
        return 1;

    // The shipped programs first, then the reference, then the other files.
    std::vector<Candidate> candidates = {{"plain", KIND_PLAIN, {}, {}, 0}, {"offset", KIND_OFFSET, {}, {}, 0},
                                         {"occlusion", KIND_OCCLUSION, {}, {}, 0}};
    for (int pass = 0; pass < 2; ++pass) {
        const ProgramUniforms* shippedUniforms = nullptr;
        candidates[2].programs[pass] = lightingProgramFor(LIGHT_DIR, OCCLUSION_PASSES[pass], shippedUniforms);
        candidates[2].uniforms[pass] = *shippedUniforms;
        if (!lightingPrograms[LIGHT_DIR].variants[OCCLUSION_PASSES[pass]]) {
            std::printf("the shipped occlusion program failed to build\n");
            return 1;
        }
    }
    Candidate reference = {"reference", KIND_OCCLUSION, {}, {}, 0};
    bool built = buildOcclusion(argv[2], reference);
    int timedFrames = 0, rounds = 5;
    for (int i = 3; i < argc && built; ++i) {
        if (std::strcmp(argv[i], "--time") == 0 && i + 1 < argc) {
            timedFrames = std::atoi(argv[++i]);
            continue;
        }
        if (std::strcmp(argv[i], "--rounds") == 0 && i + 1 < argc) {
            rounds = std::max(1, std::atoi(argv[++i]));
            continue;
        }
        const char* equals = std::strchr(argv[i], '=');
        if (!equals) {
            std::printf("not NAME=FILE: %s\n", argv[i]);
            built = false;
            break;
        }
        // NAME@N=FILE draws FILE with the height map at anisotropy N.
        std::string name(argv[i], static_cast<std::size_t>(equals - argv[i]));
        const std::size_t at = name.find('@');
        Candidate candidate = {name, KIND_OCCLUSION, {}, {}, 0};
        if (at != std::string::npos)
            candidate.heightAnisotropy = std::atoi(name.c_str() + at + 1);
        built = buildOcclusion(equals + 1, candidate);
        candidates.push_back(candidate);
    }

    if (built) {
        glClearColor(0.3f, 0.5f, 0.9f, 0.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        unsigned char clear[3] = {0, 0, 0};
        glReadPixels(0, 0, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, clear);
        const std::size_t pixels = static_cast<std::size_t>(windowWidth) * windowHeight;
        std::printf("%dx%d, %dx multisampling; error: largest of |dR|, |dG|, |dB| against the reference, 0-255, "
                    "over the cube's pixels (those it covers whole; the outline's, partly covered, are measured "
                    "apart below)\n",
                    windowWidth, windowHeight, msaaSamples);
        std::printf("| view | cube pixels |");
        for (const Candidate& c : candidates)
            std::printf(" %s mean | %s p99 |", c.name.c_str(), c.name.c_str());
        std::printf("\n| --- | --- |");
        for (std::size_t i = 0; i < candidates.size(); ++i)
            std::printf(" --- | --- |");
        std::printf("\n");
        // The figures of the faces' interiors, of the band along the edges and
        // the outline, and of the outline itself, printed after this table.
        std::vector<std::string> bandLines, outlineLines, warnings;
        char line[512];
        for (const View& view : VIEWS) {
            std::vector<unsigned char> refAlpha;
            const Frame ref = draw(reference, view, 0.0f, true, &refAlpha);
            std::vector<Frame> frames;
            std::vector<std::vector<unsigned char>> alphas(candidates.size());
            for (std::size_t k = 0; k < candidates.size(); ++k)
                frames.push_back(draw(candidates[k], view, 0.0f, true, &alphas[k]));
            // The cube's pixels: covered by the cube in some frame, and whole
            // in every frame that covers them. An anti-aliased outline's pixels,
            // partly covered, are measured by their coverage apart.
            std::vector<bool> mask(pixels, false);
            std::size_t covered = 0;
            for (std::size_t i = 0; i < pixels; ++i) {
                bool cube = refAlpha[i] > 0, whole = refAlpha[i] == 0 || refAlpha[i] == 255;
                for (const std::vector<unsigned char>& a : alphas) {
                    cube = cube || a[i] > 0;
                    whole = whole && (a[i] == 0 || a[i] == 255);
                }
                mask[i] = cube && whole;
                covered += mask[i] ? 1 : 0;
            }
            std::printf("| %s | %zu |", view.name, covered);
            for (const Frame& f : frames) {
                const ErrorFigures figures = errorFigures(f, ref, mask);
                std::printf(" %.3f | %d |", figures.mean, figures.p99);
            }
            std::printf("\n");

            // The frames were all drawn in this view: the transforms it left are theirs.
            const bool ownRelief = view.scale != MATERIAL_RELIEF;
            const PixelKinds kinds = classifyPixels(windowWidth, windowHeight, ownRelief ? view.scale : parallaxScale,
                                                    ownRelief ? view.bias : parallaxBias);
            std::vector<bool> interior(pixels), band(pixels);
            long long interiorCount = 0, bandCount = 0;
            for (std::size_t i = 0; i < pixels; ++i) {
                interior[i] = kinds.kind[i] == PIXEL_INTERIOR && mask[i];
                band[i] = kinds.kind[i] == PIXEL_BAND && mask[i];
                interiorCount += interior[i] ? 1 : 0;
                bandCount += band[i] ? 1 : 0;
            }
            const long long misplaced = misplacedPixels(kinds, frames[0], clear, windowWidth, windowHeight);
            if (misplaced > 0)
                warnings.push_back(std::string("warning: in the ") + view.name + " view " +
                                    std::to_string(misplaced) +
                                    " pixels of the plain frame lie off the cube the band was found from\n");
            for (std::size_t k = 0; k < candidates.size(); ++k) {
                const ErrorFigures inside = errorFigures(frames[k], ref, interior);
                const ErrorFigures along = errorFigures(frames[k], ref, band);
                const OutlineFigures outline = outlineFigures(alphas[k], refAlpha);
                std::snprintf(line, sizeof line, "| %s | %s | %lld | %.3f | %d | %lld | %.3f | %d | %lld | %lld |\n",
                              view.name, candidates[k].name.c_str(), interiorCount, inside.mean, inside.p99, bandCount,
                              along.mean, along.p99, outline.differing, outline.onlyInA);
                bandLines.push_back(line);
                const Coverage coverage = outlineCoverage(alphas[k], windowWidth, windowHeight);
                std::snprintf(line, sizeof line, "| %s | %s | %lld | %lld | %lld | %.0f %% |\n", view.name,
                              candidates[k].name.c_str(),
                              skyInside(frames[k], frames[0], clear, windowWidth, windowHeight), coverage.outline,
                              coverage.partial, coverage.outline ? 100.0 * coverage.partial / coverage.outline : 0.0);
                outlineLines.push_back(line);
            }
            savePpm(outDir + "/" + view.name + "-band.ppm", kindPicture(kinds), windowWidth, windowHeight);
            savePpm(outDir + "/" + view.name + "-reference.ppm", ref, windowWidth, windowHeight);
            for (std::size_t k = 0; k < candidates.size(); ++k) {
                savePpm(outDir + "/" + view.name + "-" + candidates[k].name + ".ppm", frames[k], windowWidth,
                        windowHeight);
                if (candidates[k].kind == KIND_OCCLUSION)
                    saveWorstRegions(outDir + "/worst-" + view.name + "-" + candidates[k].name, frames[k], ref,
                                     windowWidth, windowHeight);
            }
        }

        std::printf("\nThe faces' interiors and the band along the edges and the outline (the pixels whose eye ray "
                    "passes where two faces' reliefs reach, their neighbours and both sides of the relief's outer "
                    "outline; VIEW-band.png; pixels the cube covers whole), and the outline: pixels that the cube "
                    "covers at least half in one picture and not in the other (of those, cube in the program's "
                    "only)\n\n"
                    "| view | program | interior pixels | interior mean | interior p99 | band pixels | band mean | "
                    "band p99 | outline pixels | cube in the program only |\n"
                    "| --- | --- | --- | --- | --- | --- | --- | --- | --- | --- |\n");
        for (const std::string& bandLine : bandLines)
            std::printf("%s", bandLine.c_str());
        std::printf("\nThe background inside the cube (pixels of the clear colour more than %d pixels inside the "
                    "plain cube's outline) and the outline's coverage (its pixels beside one the cube does not cover, "
                    "and of those the ones covered in part, from the frame's alpha)\n\n"
                    "| view | program | background inside | outline pixels | partly covered | share |\n"
                    "| --- | --- | --- | --- | --- | --- |\n",
                    INSIDE_MARGIN);
        for (const std::string& outlineLine : outlineLines)
            std::printf("%s", outlineLine.c_str());
        for (const std::string& warning : warnings)
            std::printf("%s", warning.c_str());

        // Sparkle at the far view, turned SPARKLE_STEP degrees a frame.
        std::vector<Candidate> turned = candidates;
        turned.insert(turned.begin() + 3, reference);
        std::vector<std::vector<Frame>> runs(turned.size());
        std::vector<bool> mask(pixels, false);
        for (std::size_t k = 0; k < turned.size(); ++k)
            for (int t = 0; t < SPARKLE_FRAMES; ++t) {
                runs[k].push_back(draw(turned[k], VIEWS[SPARKLE_VIEW], SPARKLE_STEP * t));
                for (std::size_t i = 0; i < pixels; ++i)
                    mask[i] = mask[i] || std::memcmp(&runs[k].back()[i * 3], clear, 3) != 0;
            }
        std::printf("\nSparkle at the %s view, %d frames %.2f degrees apart: mean of |f[t] - (f[t-1] + f[t+1]) / 2|"
                    " over the cube's pixels, 0-255\n\n| program | sparkle | to plain | to the reference |\n"
                    "| --- | --- | --- | --- |\n",
                    VIEWS[SPARKLE_VIEW].name, SPARKLE_FRAMES, SPARKLE_STEP);
        std::vector<double> figures;
        for (std::size_t k = 0; k < turned.size(); ++k)
            figures.push_back(sparkle(runs[k], mask));
        for (std::size_t k = 0; k < turned.size(); ++k)
            std::printf("| %s | %.3f | %.2f | %.2f |\n", turned[k].name.c_str(), figures[k], figures[k] / figures[0],
                        figures[k] / figures[3]);

        if (timedFrames > 0) {
            std::vector<std::vector<double>> ms(turned.size()), cpu(turned.size());
            for (int round = 0; round < rounds; ++round)
                for (std::size_t turn = 0; turn < turned.size(); ++turn) {
                    const std::size_t k = (turn + round) % turned.size();
                    draw(turned[k], VIEWS[TIMED_VIEW], 0.0f, false);
                    const double start = counterSeconds(), cpuStart = cpuSecondsNow();
                    for (int f = 0; f < timedFrames; ++f)
                        draw(turned[k], VIEWS[TIMED_VIEW], 0.0f, false);
                    ms[k].push_back((counterSeconds() - start) * 1000.0 / timedFrames);
                    cpu[k].push_back((cpuSecondsNow() - cpuStart) * 1000.0 / timedFrames);
                }
            std::printf("\nTime per frame at the %s view (%d frames a round, median of %d rounds, programs taken in "
                        "turn; CPU: all the process's threads)\n\n"
                        "| program | ms per frame | to occlusion | CPU ms per frame | to occlusion |\n"
                        "| --- | --- | --- | --- | --- |\n",
                        VIEWS[TIMED_VIEW].name, timedFrames, rounds);
            const auto median = [rounds](std::vector<double> m) {
                std::sort(m.begin(), m.end());
                return m[rounds / 2];
            };
            for (std::size_t k = 0; k < turned.size(); ++k)
                std::printf("| %s | %.2f | %.2f | %.2f | %.2f |\n", turned[k].name.c_str(), median(ms[k]),
                            median(ms[k]) / median(ms[2]), median(cpu[k]), median(cpu[k]) / median(cpu[2]));
        }
    }

    // The shipped occlusion program goes back where the teardown deletes it.
    useOcclusion(candidates[2]);
    for (std::size_t k = 3; k < candidates.size(); ++k)
        deletePrograms(candidates[k]);
    deletePrograms(reference);
    stopDemo(instance);
    return built ? 0 : 1;
}
