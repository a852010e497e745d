// What a height-map read costs on this driver: a window-filling quad whose
// every pixel reads the bricks' height map READS times along a short ray
// (a texel apart, filtered for the pixel's own footprint with
// texture2DGradARB, as the occlusion march reads it), timed against the same
// quad with no reads, for each texture format (the demo's RGBA8, one-channel
// GL_LUMINANCE8 and, where GL_ARB_texture_rg is there, GL_R8) and filter
// (nearest, bilinear, trilinear, 16x anisotropic), and for three loop
// shapes with the same reads: a plain counted loop, a loop that stops where
// the data say (a march's while loop) and one with the march's continue and
// branches, and the plain loop reading at a level found once per pixel
// (texture2DLod). Prints ms per frame (medians of the rounds, configurations taken
// in turn, glFinish after each frame) and ns per read per pixel.
//   read_cost [FRAMES] [ROUNDS]   (from the folder that holds Content/)
#include "bench_start.h"

#include "assets/dib_image.h"
#include "assets/shader.h"
#include "common/shared_state.h"
#include "gl/opengl.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#ifndef GL_R8
#define GL_R8 0x8229
#endif
#ifndef GL_RED
#define GL_RED 0x1903
#endif

namespace {
const int READS = 32;

const char* const VERTEX = R"(#version 110
varying vec2 texCoord;
void main()
{
    gl_Position = gl_Vertex;
    // About a texel a pixel across the window, as the oblique view's faces.
    texCoord = (gl_Vertex.xy * 0.5 + 0.5) * vec2(1.3, 0.73);
}
)";

// The shapes' loops; "reads" is a uniform so that no loop is unrolled.
const char* const FRAGMENT_HEAD = R"(#version 110
#extension GL_ARB_shader_texture_lod : enable
uniform sampler2D heightMap;
uniform int reads;
varying vec2 texCoord;
float heightAlong(vec2 uv, vec2 dx, vec2 dy) { return texture2DGradARB(heightMap, uv, dx, dy).r; }
void main()
{
    vec2 dx = dFdx(texCoord), dy = dFdy(texCoord);
    vec2 stride = vec2(0.7, 0.3) / 512.0;
    vec2 p = texCoord;
    float sum = 0.0;
)";
const int SHAPE_COUNT = 4;
const char* const SHAPES[SHAPE_COUNT][2] = {
    {"plain counted loop", R"(
    for (int i = 0; i < reads; ++i) {
        sum += heightAlong(p, dx, dy);
        p += stride;
    }
)"},
    // The ray drops below every height only at the last read.
    {"while loop, exit by the data", R"(
    float ray = 2.0;
    float h = heightAlong(p, dx, dy);
    int i = 1;
    while (ray > h) {
        sum += h;
        p += stride;
        ray = i + 1 < reads ? 2.0 : -1.0;
        h = heightAlong(p, dx, dy);
        ++i;
    }
)"},
    // The march's shape: one loop, a continue while stepping down, then
    // branches on the gap's sign and a break after the refinement's turns.
    {"loop with continue and branches", R"(
    int refined = -1;
    vec2 above = p, below = p;
    for (int i = 1; i <= reads; ++i) {
        float gap = (i < reads - 2 ? 2.0 : -0.5) - heightAlong(p, dx, dy);
        sum += gap;
        if (refined < 0 && gap > 0.0 && i < reads - 2) {
            above = p;
            p += stride;
            continue;
        }
        if (gap > 0.0)
            above = p;
        else
            below = p;
        if (++refined == 2)
            break;
        p = mix(above, below, 0.5) + stride;
    }
)"},
    // The plain loop with the mip level found once per pixel from the same
    // footprint (the texture's size typed in), read with texture2DLod.
    {"plain counted loop, level found once", R"(
    float level = log2(max(length(dx), length(dy)) * 512.0);
    for (int i = 0; i < reads; ++i) {
        sum += texture2DLod(heightMap, p, level).r;
        p += stride;
    }
)"},
};
const char* const FRAGMENT_TAIL = R"(
    gl_FragColor = vec4(vec3(sum / float(reads + 1)), 1.0);
}
)";

struct Format {
    const char* name;
    int internalFormat;
    int format;
    int bytes;  // per texel of the client data
};
const Format FORMATS[] = {
    {"RGBA8", GL_RGBA8, GL_BGRA, 4}, {"LUMINANCE8", GL_LUMINANCE8, GL_LUMINANCE, 1}, {"R8", GL_R8, GL_RED, 1}};

struct Filter {
    const char* name;
    int minFilter;
    int anisotropy;
};
const Filter FILTERS[] = {{"nearest", GL_NEAREST_MIPMAP_NEAREST, 1},
                          {"bilinear", GL_LINEAR_MIPMAP_NEAREST, 1},
                          {"trilinear", GL_LINEAR_MIPMAP_LINEAR, 1},
                          {"anisotropic 16x", GL_LINEAR_MIPMAP_LINEAR, 16}};

// The height map in one format, its mipmaps made by the driver.
unsigned int heightTexture(const DibImage& image, const Format& format)
{
    std::vector<unsigned char> data(static_cast<std::size_t>(image.width) * image.height * format.bytes);
    for (std::size_t i = 0; i < data.size() / format.bytes; ++i)
        for (int c = 0; c < format.bytes; ++c)
            data[i * format.bytes + c] = image.bits[i * 4 + (format.bytes == 1 ? 2 : c)];  // red alone
    while (glGetError() != GL_NO_ERROR) {
    }
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexParameteri(GL_TEXTURE_2D, GL_GENERATE_MIPMAP, GL_TRUE);
    glTexImage2D(GL_TEXTURE_2D, 0, format.internalFormat, image.width, image.height, 0, format.format,
                 GL_UNSIGNED_BYTE, data.data());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    if (glGetError() != GL_NO_ERROR) {
        glDeleteTextures(1, &texture);
        return 0;
    }
    return texture;
}

double secondsNow()
{
    LARGE_INTEGER frequency, counter;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&counter);
    return static_cast<double>(counter.QuadPart) / static_cast<double>(frequency.QuadPart);
}

struct Config {
    std::string name;
    unsigned int texture;
    const Filter* filter;
    unsigned int program;
    int reads;
    std::vector<double> ms;
};

double drawFrames(const Config& config, int frames)
{
    glUseProgram(config.program);
    glUniform1i(glGetUniformLocation(config.program, "heightMap"), 0);
    glUniform1i(glGetUniformLocation(config.program, "reads"), config.reads);
    glBindTexture(GL_TEXTURE_2D, config.texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, config.filter->minFilter == GL_NEAREST_MIPMAP_NEAREST
                                                              ? GL_NEAREST
                                                              : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, config.filter->minFilter);
    if (maxAnisotropy > 1)
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, std::min(config.filter->anisotropy, maxAnisotropy));
    glFinish();
    const double start = secondsNow();
    for (int f = 0; f < frames; ++f) {
        glBegin(GL_QUADS);
        glVertex2f(-1.0f, -1.0f);
        glVertex2f(1.0f, -1.0f);
        glVertex2f(1.0f, 1.0f);
        glVertex2f(-1.0f, 1.0f);
        glEnd();
        glFinish();
    }
    return (secondsNow() - start) * 1000.0 / frames;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}
} // namespace

int main(int argc, char** argv)
{
    const int frames = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
    HINSTANCE instance = GetModuleHandleA(nullptr);
    if (!startDemo(instance, nullptr, true)) {
        std::printf("no rendering context\n");
        return 1;
    }
    DibImage image;
    if (!image.load("Content/Textures/height_map.jpg")) {
        std::printf("Content/Textures/height_map.jpg cannot be read\n");
        return 1;
    }
    image.flipVertical();

    unsigned int programs[SHAPE_COUNT] = {};
    try {
        for (int s = 0; s < SHAPE_COUNT; ++s) {
            const char* pieces[3] = {FRAGMENT_HEAD, SHAPES[s][1], FRAGMENT_TAIL};
            const int lengths[3] = {-1, -1, -1};
            programs[s] = linkProgram(compileShader(GL_VERTEX_SHADER, VERTEX, -1),
                                      compileShader(GL_FRAGMENT_SHADER, pieces, lengths, 3));
        }
    } catch (const std::string& log) {
        std::printf("a program failed to build:\n%s\n", log.c_str());
        return 1;
    }

    std::vector<Config> configs;
    unsigned int textures[3] = {};
    for (int f = 0; f < 3; ++f) {
        textures[f] = heightTexture(image, FORMATS[f]);
        if (!textures[f]) {
            std::printf("%s: refused by the driver, left out\n", FORMATS[f].name);
            continue;
        }
        for (const Filter& filter : FILTERS)
            for (int reads : {0, READS})
                configs.push_back({std::string(FORMATS[f].name) + ", " + filter.name, textures[f], &filter,
                                   programs[0], reads, {}});
    }
    for (int s = 1; s < SHAPE_COUNT; ++s)
        configs.push_back({std::string("RGBA8, trilinear, ") + SHAPES[s][0], textures[0], &FILTERS[2], programs[s],
                           READS, {}});
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glViewport(0, 0, windowWidth, windowHeight);
    for (int round = 0; round < rounds; ++round)
        for (std::size_t turn = 0; turn < configs.size(); ++turn) {
            Config& config = configs[(turn + round) % configs.size()];
            drawFrames(config, 2);
            config.ms.push_back(drawFrames(config, frames));
        }

    const double pixels = static_cast<double>(windowWidth) * windowHeight;
    std::printf("%dx%d, %d reads a pixel along a ray (a texel apart, texture2DGradARB), %d frames a round, median of "
                "%d rounds\n\n| height map, filter | ms per frame, no reads | ms per frame, %d reads | ns per read "
                "per pixel |\n| --- | --- | --- | --- |\n",
                windowWidth, windowHeight, READS, frames, rounds, READS);
    for (std::size_t k = 0; k + 1 < configs.size(); k += 2) {
        if (configs[k].reads != 0)
            break;
        const double none = median(configs[k].ms), full = median(configs[k + 1].ms);
        std::printf("| %s | %.2f | %.2f | %.3f |\n", configs[k].name.c_str(), none, full,
                    (full - none) * 1e6 / READS / pixels);
    }
    const double plain = median(configs[2 * 2 + 1].ms);  // RGBA8, trilinear, plain loop
    std::printf("\n| loop shape (RGBA8, trilinear, %d reads) | ms per frame | to the plain loop |\n| --- | --- | --- |\n"
                "| %s | %.2f | 1.00 |\n",
                READS, SHAPES[0][0], plain);
    for (int s = 1; s < SHAPE_COUNT; ++s) {
        const Config& config = configs[configs.size() - SHAPE_COUNT + s];
        std::printf("| %s | %.2f | %.2f |\n", SHAPES[s][0], median(config.ms), median(config.ms) / plain);
    }
    for (unsigned int program : programs)
        glDeleteProgram(program);
    for (unsigned int& texture : textures)
        if (texture)
            glDeleteTextures(1, &texture);
    stopDemo(instance);
    return 0;
}
