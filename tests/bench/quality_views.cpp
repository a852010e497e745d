// Draws the directional light's cube in five fixed views with the shipped
// programs (plain normal mapping, offset parallax, parallax occlusion mapping)
// and with other occlusion programs read from files, and measures each
// against a reference occlusion program: per view the mean and 99th
// percentile of the per-pixel error (largest of |dR|, |dG|, |dB|) over the
// cube's pixels, and, at the far view turned in small steps, the sparkle
// (temporal high-pass difference). scripts/quality writes the reference and
// turns the saved frames into PNG.
//   quality_views OUTDIR REFERENCE [NAME=FILE]... [--time FRAMES] [--rounds N]
// (run from the folder that holds Content/); NAME@N=FILE draws FILE with the
// height map filtered at anisotropy N instead of the demo's choice. OUTDIR
// receives VIEW-NAME.ppm, each program's frame, and worst-VIEW-NAME-K.ppm,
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
#include "scene/scene.h"
#include "shell/main_window.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {
struct View {
    const char* name;
    float heading;  // degrees about y
    float pitch;    // degrees about x
    float cameraZ;  // distance of the eye from the cube's centre
};

// The oblique view is the drag of scripts/bench and the screenshots: 200
// pixels right and 100 down at 0.3 degrees a pixel. At heading 63 the +z
// face's centre is seen 77 degrees off its normal.
const View VIEWS[] = {
    {"face-on", 0.0f, 0.0f, 4.0f},  {"oblique", 60.0f, 30.0f, 4.0f}, {"grazing", 63.0f, 0.0f, 4.0f},
    {"close", 60.0f, 30.0f, 2.5f},  {"far", 60.0f, 30.0f, 10.0f},
};
const int TIMED_VIEW = 1;
const int SPARKLE_VIEW = 4;
const int SPARKLE_FRAMES = 16;
const float SPARKLE_STEP = 0.25f;  // degrees of heading per frame

enum Kind { KIND_PLAIN, KIND_OFFSET, KIND_OCCLUSION };

struct Candidate {
    std::string name;
    Kind kind;
    unsigned int program;  // occlusion programs only
    ProgramUniforms uniforms;
    int heightAnisotropy;  // the height map's for this program; 0: as the demo sets it
};

typedef std::vector<unsigned char> Frame;  // RGB, bottom row first

bool buildOcclusion(const std::string& path, Candidate& candidate)
{
    ShaderFile file;
    std::string problem;
    if (!readShaderFile(path.c_str(), file, problem)) {
        std::printf("%s: cannot be read %s\n", path.c_str(), problem.c_str());
        return false;
    }
    const ProgramBuild build = buildShaderProgram(file, variantLines(programVariant(TECHNIQUE_OCCLUSION, VIEW_LIT)));
    if (!build.program) {
        std::printf("%s: failed to build:\n%s\n", path.c_str(), build.log.c_str());
        return false;
    }
    candidate.program = build.program;
    candidate.uniforms = findUniforms(build.program);
    return true;
}

// Draws the demo's frame (no display is linked in) with candidate in view,
// turned extraHeading further, and reads it back (unless readBack is false).
Frame draw(const Candidate& candidate, const View& view, float extraHeading = 0.0f, bool readBack = true)
{
    lightType = LIGHT_DIR;
    splitView = false;
    displayHelp = false;
    disableColorMapTexture = false;
    disableParallax = candidate.kind == KIND_PLAIN;
    parallaxTechnique = candidate.kind == KIND_OCCLUSION ? TECHNIQUE_OCCLUSION : TECHNIQUE_OFFSET;
    if (candidate.kind == KIND_OCCLUSION) {
        lightingPrograms[LIGHT_DIR].variants[programVariant(TECHNIQUE_OCCLUSION, VIEW_LIT)] = candidate.program;
        lightingPrograms[LIGHT_DIR].uniforms[programVariant(TECHNIQUE_OCCLUSION, VIEW_LIT)] = candidate.uniforms;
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
    if (maxAnisotropy != driverAnisotropy) {
        maxAnisotropy = driverAnisotropy;
        glBindTexture(GL_TEXTURE_2D, heightMapTexture);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, driverAnisotropy);
        glBindTexture(GL_TEXTURE_2D, 0);
    }
    if (!readBack)
        return Frame();
    return readBackBuffer();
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
    std::vector<Candidate> candidates = {{"plain", KIND_PLAIN, 0, {}, 0}, {"offset", KIND_OFFSET, 0, {}, 0},
                                         {"occlusion", KIND_OCCLUSION, 0, {}, 0}};
    const ProgramUniforms* shippedUniforms = nullptr;
    candidates[2].program = lightingProgramFor(LIGHT_DIR, programVariant(TECHNIQUE_OCCLUSION, VIEW_LIT), shippedUniforms);
    candidates[2].uniforms = *shippedUniforms;
    if (!lightingPrograms[LIGHT_DIR].variants[programVariant(TECHNIQUE_OCCLUSION, VIEW_LIT)]) {
        std::printf("the shipped occlusion program failed to build\n");
        return 1;
    }
    Candidate reference = {"reference", KIND_OCCLUSION, 0, {}, 0};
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
        Candidate candidate = {name, KIND_OCCLUSION, 0, {}, 0};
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
        std::printf("%dx%d; error: largest of |dR|, |dG|, |dB| against the reference, 0-255, over the cube's pixels\n",
                    windowWidth, windowHeight);
        std::printf("| view | cube pixels |");
        for (const Candidate& c : candidates)
            std::printf(" %s mean | %s p99 |", c.name.c_str(), c.name.c_str());
        std::printf("\n| --- | --- |");
        for (std::size_t i = 0; i < candidates.size(); ++i)
            std::printf(" --- | --- |");
        std::printf("\n");
        std::vector<std::string> regionLines;
        for (const View& view : VIEWS) {
            const Frame ref = draw(reference, view);
            std::vector<Frame> frames;
            for (const Candidate& c : candidates)
                frames.push_back(draw(c, view));
            std::vector<bool> mask(pixels, false);
            std::size_t covered = 0;
            for (std::size_t i = 0; i < pixels; ++i) {
                bool cube = std::memcmp(&ref[i * 3], clear, 3) != 0;
                for (const Frame& f : frames)
                    cube = cube || std::memcmp(&f[i * 3], clear, 3) != 0;
                mask[i] = cube;
                covered += cube ? 1 : 0;
            }
            std::printf("| %s | %zu |", view.name, covered);
            for (const Frame& f : frames) {
                const ErrorFigures figures = errorFigures(f, ref, mask);
                std::printf(" %.3f | %d |", figures.mean, figures.p99);
            }
            std::printf("\n");
            savePpm(outDir + "/" + view.name + "-reference.ppm", ref, windowWidth, windowHeight);
            for (std::size_t k = 0; k < candidates.size(); ++k) {
                savePpm(outDir + "/" + view.name + "-" + candidates[k].name + ".ppm", frames[k], windowWidth,
                        windowHeight);
                if (candidates[k].kind == KIND_OCCLUSION)
                    saveWorstRegions(outDir + "/worst-" + view.name + "-" + candidates[k].name, frames[k], ref,
                                     windowWidth, windowHeight);
            }
        }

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
    lightingPrograms[LIGHT_DIR].variants[programVariant(TECHNIQUE_OCCLUSION, VIEW_LIT)] = candidates[2].program;
    lightingPrograms[LIGHT_DIR].uniforms[programVariant(TECHNIQUE_OCCLUSION, VIEW_LIT)] = candidates[2].uniforms;
    for (std::size_t k = 3; k < candidates.size(); ++k)
        if (candidates[k].program)
            glDeleteProgram(candidates[k].program);
    if (reference.program)
        glDeleteProgram(reference.program);
    stopDemo(instance);
    return built ? 0 : 1;
}
