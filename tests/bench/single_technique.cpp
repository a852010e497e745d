// A parallax program written the way tutorials write it, for the same picture
// as the demo, to measure the demo's frame rate against: one GLSL program for
// one technique (offset parallax, or with SINGLE_OCCLUSION parallax occlusion
// mapping with the demo's step counts and soft shadow), its uniforms set once, the frame a
// handful of GL calls and no display. Same window, 4x pixel format, context,
// pictures (mipmapped, 16x anisotropic), cube, camera and lighting as the
// demo, so that at equal work only the demo's own overheads differ. A right
// drag orbits the cube as the demo's does (0.3 degrees a pixel); Esc quits.
//   single_technique.exe, single_occlusion.exe   (from the folder that holds Content/)
#include "assets/shader.h"
#include "assets/texture.h"
#include "common/shared_state.h"
#include "gl/opengl.h"
#include "gl/render_context.h"
#include "scene/cube.h"
#include "shell/main_loop.h"
#include "shell/main_window.h"

#include <GL/glu.h>
#include <windows.h>

#include <cstddef>
#include <exception>

namespace {
const char* const VERTEX_SHADER = R"(#version 110
varying vec2 texCoord;
varying vec3 lightDir;
varying vec3 viewDir;
void main()
{
    gl_Position = ftransform();
    texCoord = gl_MultiTexCoord0.st;
    vec3 n = normalize(gl_NormalMatrix * gl_Normal);
    vec3 t = normalize(gl_NormalMatrix * gl_MultiTexCoord1.xyz);
    vec3 b = cross(n, t) * gl_MultiTexCoord1.w;
    vec3 eyePos = vec3(gl_ModelViewMatrix * gl_Vertex);
    vec3 l = gl_LightSource[0].position.xyz;
    vec3 v = -eyePos;
    lightDir = vec3(dot(l, t), dot(l, b), dot(l, n));
    viewDir = vec3(dot(v, t), dot(v, b), dot(v, n));
}
)";

// The fragment stage in three pieces: the inputs, the technique (finds uv,
// height and shadow), and the demo's lighting: Blinn-Phong with a glossier
// brick than mortar, the face's own self-shadow and an ambient floor.
const char* const FRAGMENT_INPUTS = R"(
uniform sampler2D colorMap;
uniform sampler2D normalMap;
uniform sampler2D heightMap;
uniform float scale;
uniform float bias;
varying vec2 texCoord;
varying vec3 lightDir;
varying vec3 viewDir;
void main()
{
    vec3 v = normalize(viewDir);
    vec3 l = normalize(lightDir);
)";

#ifndef SINGLE_OCCLUSION
const char* const FRAGMENT_VERSION = "#version 110\n";
// Offset parallax.
const char* const FRAGMENT_TECHNIQUE = R"(
    float height = texture2D(heightMap, texCoord).r;
    vec2 uv = texCoord + (height * scale + bias) * v.xy;
    float shadow = 1.0;
)";
#else
const char* const FRAGMENT_VERSION = "#version 110\n#extension GL_ARB_shader_texture_lod : enable\n";
// Occlusion mapping at the demo's counts: 8 to 32 steps down the ray, two
// secant steps, 1 to 8 shadow steps two footprints apart; every height read
// at the level of the pixel's own coordinate.
const char* const FRAGMENT_TECHNIQUE = R"(
    vec2 dx = dFdx(texCoord), dy = dFdy(texCoord);
    float steps = floor(mix(32.0, 8.0, clamp(v.z, 0.0, 1.0)) + 0.5);
    vec2 delta = v.xy / max(v.z, 0.2) * scale / steps;
    float layer = 1.0 / steps;
    vec2 aUV = texCoord + v.xy / max(v.z, 0.2) * (scale + bias);
    float aRay = 1.0, aGap = layer;
    vec2 uv = aUV - delta;
    float ray = 1.0 - layer;
    float gap = ray - texture2DGradARB(heightMap, uv, dx, dy).r;
    for (int i = 1; i < int(steps) && gap > 0.0; ++i) {
        aUV = uv;
        aRay = ray;
        aGap = gap;
        uv -= delta;
        ray -= layer;
        gap = ray - texture2DGradARB(heightMap, uv, dx, dy).r;
    }
    vec2 bUV = uv;
    float bRay = ray, bGap = max(-gap, 0.0);
    for (int k = 0; k < 2; ++k) {
        float w = aGap / max(aGap + bGap, 1e-5);
        vec2 m = mix(aUV, bUV, w);
        float mRay = mix(aRay, bRay, w);
        float mGap = mRay - texture2DGradARB(heightMap, m, dx, dy).r;
        if (mGap > 0.0) { aUV = m; aRay = mRay; aGap = mGap; } else { bUV = m; bRay = mRay; bGap = -mGap; }
    }
    float w = clamp(aGap / max(aGap + bGap, 1e-5), 0.0, 1.0);
    uv = mix(aUV, bUV, w);
    float height = mix(aRay, bRay, w);

    float shadow = 1.0;
    if (l.z > 0.0) {
        vec2 run = l.xy / max(l.z, 0.2) * scale * (1.0 - height);
        float footprint = max(max(length(dx), length(dy)), 1e-6);
        float n = clamp(ceil(length(run) / footprint * 0.5), 1.0, 8.0);
        float blocked = 0.0;
        for (int i = 1; i <= int(n); ++i) {
            float t = float(i) / n;
            blocked = max(blocked, (texture2DGradARB(heightMap, uv + run * t, dx, dy).r - (height + (1.0 - height) * t)) * (1.0 - t));
            if (blocked * 8.0 >= 1.0)
                break;
        }
        shadow = 1.0 - clamp(blocked * 8.0, 0.0, 1.0);
    }
)";
#endif

const char* const FRAGMENT_LIGHTING = R"(
    vec4 color = texture2D(colorMap, uv);
    vec3 n = normalize(texture2D(normalMap, uv).rgb * 2.0 - 1.0);
    float diffuse = max(dot(n, l), 0.0);
    float gloss = mix(0.03, 0.2, smoothstep(0.3, 0.8, height));
    float specular = diffuse > 0.0 ? gloss * pow(max(dot(n, normalize(l + v)), 0.0), 40.0) : 0.0;
    vec3 direct = (color.rgb * diffuse + specular) * gl_FrontLightProduct[0].diffuse.rgb * clamp(4.0 * l.z, 0.0, 1.0) * shadow;
    vec3 ambient = color.rgb * 0.3 * mix(0.5, 1.0, height) * (0.6 + 0.4 * n.z);
    gl_FragColor = vec4(ambient + direct, gl_FrontMaterial.diffuse.a * color.a);
}
)";

GLuint program = 0;
GLuint textures[3] = {};
GLuint vertexBuffer = 0;
int dragX = 0, dragY = 0;
bool dragging = false;
float heading = 0.0f, pitch = 0.0f;

LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    case WM_ACTIVATE:
        isActive = LOWORD(wParam) != WA_INACTIVE;
        break;
    case WM_CHAR:
        if (wParam == 27)
            PostMessageA(window, WM_CLOSE, 0, 0);
        break;
    case WM_RBUTTONDOWN:
        dragging = true;
        dragX = static_cast<short>(LOWORD(lParam));
        dragY = static_cast<short>(HIWORD(lParam));
        SetCapture(window);
        break;
    case WM_RBUTTONUP:
        dragging = false;
        ReleaseCapture();
        break;
    case WM_MOUSEMOVE:
        if (dragging) {
            const int x = static_cast<short>(LOWORD(lParam)), y = static_cast<short>(HIWORD(lParam));
            heading += static_cast<float>(x - dragX) * 0.3f;
            pitch += static_cast<float>(y - dragY) * 0.3f;
            dragX = x;
            dragY = y;
        }
        break;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

const char* const FRAGMENT_PIECES[4] = {FRAGMENT_VERSION, FRAGMENT_INPUTS, FRAGMENT_TECHNIQUE, FRAGMENT_LIGHTING};
const int FRAGMENT_LENGTHS[4] = {-1, -1, -1, -1};

bool setUp()
{
    try {
        createRenderingContext();
    } catch (const std::exception&) {
        return false;
    }
    program = linkProgram(compileShader(GL_VERTEX_SHADER, VERTEX_SHADER, -1),
                          compileShader(GL_FRAGMENT_SHADER, FRAGMENT_PIECES, FRAGMENT_LENGTHS, 4));
    const char* pictures[3] = {"Content/Textures/color_map.jpg", "Content/Textures/normal_map.jpg",
                               "Content/Textures/height_map.jpg"};
    for (int i = 0; i < 3; ++i)
        if (!(textures[i] = loadTexture(pictures[i])))
            return false;
    glUseProgram(program);
    glUniform1i(glGetUniformLocation(program, "colorMap"), 0);
    glUniform1i(glGetUniformLocation(program, "normalMap"), 1);
    glUniform1i(glGetUniformLocation(program, "heightMap"), 2);
    glUniform1f(glGetUniformLocation(program, "scale"), 0.04f);
    glUniform1f(glGetUniformLocation(program, "bias"), -0.03f);
    for (int i = 2; i >= 0; --i) {
        glActiveTexture(GL_TEXTURE0 + i);
        glBindTexture(GL_TEXTURE_2D, textures[i]);
    }
#ifdef SINGLE_OCCLUSION
    // As the demo draws occlusion mapping: the height map trilinear (unit 2
    // stays bound, unit 0 active after the loop).
    glActiveTexture(GL_TEXTURE2);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, 1);
    glActiveTexture(GL_TEXTURE0);
#endif

    calcCubeTangents(cubeVertices);
    glGenBuffers(1, &vertexBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, sizeof cubeVertices, cubeVertices, GL_STATIC_DRAW);
    const GLsizei stride = sizeof(Vertex);
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(3, GL_FLOAT, stride, reinterpret_cast<const void*>(offsetof(Vertex, pos)));
    glEnableClientState(GL_NORMAL_ARRAY);
    glNormalPointer(GL_FLOAT, stride, reinterpret_cast<const void*>(offsetof(Vertex, normal)));
    glClientActiveTexture(GL_TEXTURE0);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glTexCoordPointer(2, GL_FLOAT, stride, reinterpret_cast<const void*>(offsetof(Vertex, texCoord)));
    glClientActiveTexture(GL_TEXTURE1);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glTexCoordPointer(4, GL_FLOAT, stride, reinterpret_cast<const void*>(offsetof(Vertex, tangent)));

    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    glClearColor(0.3f, 0.5f, 0.9f, 0.0f);
    return true;
}

void drawFrame()
{
    glViewport(0, 0, windowWidth, windowHeight);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(45.0, static_cast<double>(windowWidth) / (windowHeight > 0 ? windowHeight : 1), 0.1, 100.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    gluLookAt(0.0, 0.0, 4.0, 0.0, 0.0, 0.0, 0.0, 1.0, 0.0);
    const GLfloat light[4] = {0.0f, 0.0f, 1.0f, 0.0f};
    glLightfv(GL_LIGHT0, GL_POSITION, light);
    glRotatef(pitch, 1.0f, 0.0f, 0.0f);
    glRotatef(heading, 0.0f, 1.0f, 0.0f);
    glDrawArrays(GL_QUADS, 0, CUBE_VERTEX_COUNT);
    SwapBuffers(deviceContext);
}
} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int showCommand)
{
    WNDCLASSEXA windowClass = mainWindowClass(instance);
    windowClass.lpfnWndProc = procedure;
    if (!RegisterClassExA(&windowClass))
        return 1;
    mainWindow = createMainWindow(windowClass);
    if (!mainWindow || !setUp())
        return 1;
    ShowWindow(mainWindow, showCommand);
    MSG message = {};
    for (;;) {
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (message.message == WM_QUIT) {
                releaseRenderingContext();
                return static_cast<int>(message.wParam);
            }
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
        if (!isActive) {
            WaitMessage();
            continue;
        }
        drawFrame();
    }
}
