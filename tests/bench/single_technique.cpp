// A parallax program written the way tutorials write it, for the same picture
// as the demo, to measure the demo's frame rate against: one GLSL program for
// one technique (offset parallax here), its uniforms set once, the frame a
// handful of GL calls and no display. Same window, 4x pixel format, context,
// pictures (mipmapped, 16x anisotropic), cube, camera and lighting as the
// demo, so that at equal work only the demo's own overheads differ. A right
// drag orbits the cube as the demo's does (0.3 degrees a pixel); Esc quits.
//   single_technique.exe   (from the folder that holds Content/)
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

// Offset parallax with the demo's lighting: Blinn-Phong with a glossier
// brick than mortar, the face's own self-shadow and an ambient floor.
const char* const FRAGMENT_SHADER = R"(#version 110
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
    float height = texture2D(heightMap, texCoord).r;
    vec2 uv = texCoord + (height * scale + bias) * v.xy;
    vec4 color = texture2D(colorMap, uv);
    vec3 n = normalize(texture2D(normalMap, uv).rgb * 2.0 - 1.0);
    float diffuse = max(dot(n, l), 0.0);
    float gloss = mix(0.03, 0.2, smoothstep(0.3, 0.8, height));
    float specular = diffuse > 0.0 ? gloss * pow(max(dot(n, normalize(l + v)), 0.0), 40.0) : 0.0;
    vec3 direct = (color.rgb * diffuse + specular) * gl_FrontLightProduct[0].diffuse.rgb * clamp(4.0 * l.z, 0.0, 1.0);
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

bool setUp()
{
    try {
        createRenderingContext();
    } catch (const std::exception&) {
        return false;
    }
    program = linkProgram(compileShader(GL_VERTEX_SHADER, VERTEX_SHADER, -1),
                          compileShader(GL_FRAGMENT_SHADER, FRAGMENT_SHADER, -1));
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
