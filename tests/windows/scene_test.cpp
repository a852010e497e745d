// Scene start-up, teardown and the cube's drawing state on the real driver.
#include "gl/opengl.h"
#include "content/content.h"
#include "content/messages.h"
#include "content/programs_gl.h"
#include "content/reload_gl.h"
#include "scene/camera.h"
#include "scene/cube_gl.h"
#include "scene/footprint.h"
#include "content/materials.h"
#include "content/materials_gl.h"
#include "scene/scene.h"
#include "common/clock.h"
#include "common/shared_state.h"
#include "test_window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {
const GLenum ACTIVE_TEXTURE = 0x84E0;
const GLenum CLIENT_ACTIVE_TEXTURE = 0x84E1;
const GLenum ARRAY_BUFFER_BINDING = 0x8894;
const GLenum BUFFER_SIZE = 0x8764;
const GLenum CURRENT_PROGRAM = 0x8B8D;

// APIENTRY has to match the driver's calling convention; on 32-bit Windows a mismatch would upset
// the stack at the call.
typedef GLboolean(APIENTRY* PfnIsName)(GLuint name);
typedef void(APIENTRY* PfnGetBufferParameteriv)(GLenum target, GLenum pname, GLint* params);

// The driver's own entry points, saved by SetUp. The recording functions forward to them and
// TearDown puts them back.
PfnDeleteProgram realDeleteProgram = nullptr;
PfnDeleteBuffers realDeleteBuffers = nullptr;
// The deleted names in the order of the calls. They are globals because a plain function pointer
// cannot carry the fixture with it.
std::vector<GLuint> deletedPrograms;
std::vector<GLuint> deletedBuffers;

// Takes the place of pfnDeleteProgram, so signature and calling convention must stay the same. The
// name is noted before it is forwarded, which also catches a name 0 that the driver would silently
// ignore.
void APIENTRY recordDeleteProgram(GLuint program)
{
    deletedPrograms.push_back(program);
    realDeleteProgram(program);
}

void APIENTRY recordDeleteBuffers(GLsizei n, const GLuint* buffers)
{
    // One call can release several buffers, so the names are recorded one by one; expectReleased
    // counts names, not calls.
    for (GLsizei i = 0; i < n; ++i)
        deletedBuffers.push_back(buffers[i]);
    realDeleteBuffers(n, buffers);
}

template <typename Pointer>
Pointer entryPoint(const char* name)
{
    // wglGetProcAddress needs a current context, so this is used only once the window is ok. It
    // gives null for an unknown name, which SetUp checks for the four pointers it keeps.
    return procAddressAs<Pointer>(wglGetProcAddress(name));
}

int count(const std::vector<GLuint>& names, GLuint name)
{
    int n = 0;
    for (GLuint each : names)
        n += each == name;
    return n;
}

// A copy of the scene's GL names by value. It has to be taken before a cleanup, which sets the
// globals to 0, or there would be nothing left to ask the driver about.
struct SceneNames {
    GLuint programs[3];
    GLuint textures[4];
    GLuint buffer;
};

SceneNames currentNames()
{
    SceneNames names = {{dirLightShader, pointLightShader, spotLightShader},
                        {colorMapTexture, normalMapTexture, heightMapTexture, nullTexture},
                        cubeVertexBuffer};
    return names;
}

// A real context with the program and buffer deletions recorded on their way to the driver.
class Scene : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(window.ok()) << window.error;
        // The real pointers are fetched and checked before the recording functions are installed;
        // in the other order a deletion could be forwarded through a null pointer.
        realDeleteProgram = entryPoint<PfnDeleteProgram>("glDeleteProgram");
        realDeleteBuffers = entryPoint<PfnDeleteBuffers>("glDeleteBuffers");
        isProgram = entryPoint<PfnIsName>("glIsProgram");
        isBuffer = entryPoint<PfnIsName>("glIsBuffer");
        ASSERT_TRUE(realDeleteProgram && realDeleteBuffers && isProgram && isBuffer);
        pfnDeleteProgram = recordDeleteProgram;
        pfnDeleteBuffers = recordDeleteBuffers;
        // The lists are shared by the tests of this file, so entries of an earlier test must go,
        // or a reused name would be counted twice.
        deletedPrograms.clear();
        deletedBuffers.clear();
    }

    void TearDown() override
    {
        // The cleanup runs while the window member still holds the context and before the driver's
        // pointers are put back. Tests that have already cleaned up come through here again, so
        // cleanupScene must bear being repeated.
        cleanupScene();
        pfnDeleteProgram = realDeleteProgram;
        pfnDeleteBuffers = realDeleteBuffers;
    }

    // Every name that existed is gone from the driver, was deleted once, and
    // no deletion was asked for a name 0.
    void expectReleased(const SceneNames& before)
    {
        const SceneNames after = currentNames();
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(after.programs[i], 0u) << "program " << i;
            // A name that was 0 before the cleanup was not created, as after a start-up that
            // stopped half way, so there is nothing to look up for it.
            if (before.programs[i]) {
                EXPECT_FALSE(isProgram(before.programs[i])) << "program " << i;
                EXPECT_EQ(count(deletedPrograms, before.programs[i]), 1) << "program " << i;
            }
        }
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(after.textures[i], 0u) << "texture " << i;
            // Texture deletions are not recorded, so here the driver is asked only whether the
            // name is gone, not how often it was deleted.
            if (before.textures[i]) {
                EXPECT_FALSE(glIsTexture(before.textures[i])) << "texture " << i;
            }
        }
        EXPECT_EQ(after.buffer, 0u);
        if (before.buffer) {
            EXPECT_FALSE(isBuffer(before.buffer));
            EXPECT_EQ(count(deletedBuffers, before.buffer), 1);
        }
        // GL accepts the deletion of name 0 without an error, so only the recorded lists can show
        // that one was asked for.
        EXPECT_EQ(count(deletedPrograms, 0), 0);
        EXPECT_EQ(count(deletedBuffers, 0), 0);
    }

    // Built with the fixture, before SetUp, and destroyed after TearDown, so the context covers
    // both.
    TestGLWindow window;
    PfnIsName isProgram = nullptr;
    PfnIsName isBuffer = nullptr;
};

// A copy of Content/ without one file, as the working directory of one test.
class ContentWithout {
public:
    // materials: the extra materials' folders to copy as well ("tiles", ...).
    explicit ContentWithout(const std::string& missing, const std::vector<std::string>& materials = {})
    {
        GetCurrentDirectoryA(MAX_PATH, original);
        const std::string source = std::string(original) + "\\Content\\";
        CreateDirectoryA(ROOT, nullptr);
        for (const char* dir : {"\\Content", "\\Content\\Shaders", "\\Content\\Textures"})
            CreateDirectoryA((std::string(ROOT) + dir).c_str(), nullptr);
        files.assign(FILES, FILES + 7);
        for (const std::string& material : materials) {
            folders.push_back("Textures\\" + material);
            CreateDirectoryA((std::string(ROOT) + "\\Content\\" + folders.back()).c_str(), nullptr);
            for (const char* picture : {"\\color_map.jpg", "\\normal_map.jpg", "\\height_map.jpg"})
                files.push_back(folders.back() + picture);
        }
        for (const std::string& file : files)
            if (missing != file)
                CopyFileA((source + file).c_str(), (std::string(ROOT) + "\\Content\\" + file).c_str(), FALSE);
        SetCurrentDirectoryA(ROOT);
    }
    ~ContentWithout()
    {
        SetCurrentDirectoryA(original);
        for (const std::string& file : files)
            DeleteFileA((std::string(ROOT) + "\\Content\\" + file).c_str());
        for (const std::string& folder : folders)
            RemoveDirectoryA((std::string(ROOT) + "\\Content\\" + folder).c_str());
        for (const char* dir : {"\\Content\\Textures", "\\Content\\Shaders", "\\Content", ""})
            RemoveDirectoryA((std::string(ROOT) + dir).c_str());
    }

private:
    static constexpr const char* ROOT = "scene_test_content";
    static constexpr const char* FILES[7] = {
        "Shaders\\parallax_normal_mapping_dir.glsl", "Shaders\\parallax_normal_mapping_point.glsl",
        "Shaders\\parallax_normal_mapping_spot.glsl", "Shaders\\parallax_technique.glsl",
        "Textures\\color_map.jpg", "Textures\\normal_map.jpg", "Textures\\height_map.jpg"};
    // Holds the directory the process had before, for the whole life of the object.
    char original[MAX_PATH] = {};
    std::vector<std::string> files;
    std::vector<std::string> folders;
};
} // namespace

TEST_F(Scene, StartsUpAndReleasesEverythingOnceEvenWhenCleanedUpTwice)
{
    initScene();
    const SceneNames names = currentNames();
    for (GLuint program : names.programs)
        EXPECT_TRUE(isProgram(program));
    for (GLuint texture : names.textures)
        EXPECT_TRUE(glIsTexture(texture));
    ASSERT_TRUE(isBuffer(names.buffer));
    // The cosines of 10 and 15 degrees. The narrower inner cone has the larger cosine.
    EXPECT_FLOAT_EQ(cosInnerCone, 0.98480773f);
    EXPECT_FLOAT_EQ(cosOuterCone, 0.96592581f);
    for (GLenum capability : {GL_TEXTURE_2D, GL_DEPTH_TEST, GL_CULL_FACE, GL_LIGHTING, GL_LIGHT0})
        EXPECT_TRUE(glIsEnabled(capability)) << "capability " << capability;

    GLint size = 0;
    // The size query answers for the buffer bound to the target, so the cube's buffer is bound
    // first and unbound again afterwards.
    glBindBuffer(GL_ARRAY_BUFFER, names.buffer);
    entryPoint<PfnGetBufferParameteriv>("glGetBufferParameteriv")(GL_ARRAY_BUFFER, BUFFER_SIZE, &size);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    EXPECT_EQ(size, 1152);

    cleanupScene();
    expectReleased(names);
    // The totals include every recorded name, so any deletion asked for by the second cleanup
    // would show, whatever its name.
    const size_t programCalls = deletedPrograms.size();
    const size_t bufferCalls = deletedBuffers.size();
    cleanupScene();
    EXPECT_EQ(deletedPrograms.size(), programCalls) << "a second cleanup deleted programs again";
    EXPECT_EQ(deletedBuffers.size(), bufferCalls) << "a second cleanup deleted buffers again";
}

TEST_F(Scene, StartUpThatStopsHalfWayLeavesOnlyWhatItMadeForCleanup)
{
    // Declared inside the test, so its destructor restores the working directory before TearDown
    // runs.
    ContentWithout content("Textures\\normal_map.jpg");
    std::string message;
    // Caught here so that the test can inspect what the failed start-up left. If nothing is
    // thrown, the message stays empty and the comparison below fails.
    try {
        initScene();
    } catch (const std::runtime_error& e) {
        message = e.what();
    }
    EXPECT_EQ(message, "Failed to load texture: normal_map.jpg.");
    const SceneNames names = currentNames();
    // The programs are built before the pictures, and the colour map before the normal map. What
    // comes after the failure, the height map, the null texture and the cube's buffer, must still
    // be 0.
    for (GLuint program : names.programs)
        EXPECT_NE(program, 0u);
    EXPECT_NE(colorMapTexture, 0u);
    EXPECT_EQ(normalMapTexture, 0u);
    EXPECT_EQ(heightMapTexture, 0u);
    EXPECT_EQ(nullTexture, 0u);
    EXPECT_EQ(cubeVertexBuffer, 0u);

    cleanupScene();
    // The names hold three programs and one texture; the zeros among them are passed over by
    // expectReleased.
    expectReleased(names);
}

TEST_F(Scene, MissingProgramFileReportsItsNameAndAnEmptyLog)
{
    ContentWithout content("Shaders\\parallax_normal_mapping_point.glsl");
    std::string message;
    try {
        initScene();
    } catch (const std::runtime_error& e) {
        message = e.what();
    }
    // The text ends at the line break after the file name, because a file that was not found has
    // no compiler log to follow it.
    EXPECT_EQ(message, "Failed to load shader: parallax_normal_mapping_point.glsl.\n");
    // The directional program is built before the point one and is kept; the pictures are not
    // reached.
    EXPECT_NE(dirLightShader, 0u);
    EXPECT_EQ(pointLightShader, 0u);
    EXPECT_EQ(colorMapTexture, 0u);
}

TEST_F(Scene, CubeLeavesNoTextureArrayBufferOrProgramBehind)
{
    initScene();
    for (int type : {LIGHT_SPOT, LIGHT_DIR}) {
        lightType = type;
        // The light's position depends on its type, so it is brought up to date before the frame
        // is drawn.
        updateLightPosition();
        // The active units are set to something other than 0 on purpose, so that finding unit 0
        // afterwards proves that the frame selected it.
        glActiveTexture(GL_TEXTURE2);
        glClientActiveTexture(GL_TEXTURE1);
        renderFrame();

        GLint value = -1;
        glGetIntegerv(ACTIVE_TEXTURE, &value);
        EXPECT_EQ(value, GL_TEXTURE0);
        glGetIntegerv(CLIENT_ACTIVE_TEXTURE, &value);
        EXPECT_EQ(value, GL_TEXTURE0);
        glGetIntegerv(ARRAY_BUFFER_BINDING, &value);
        EXPECT_EQ(value, 0);
        glGetIntegerv(CURRENT_PROGRAM, &value);
        EXPECT_EQ(value, 0);
        for (GLenum array : {GL_VERTEX_ARRAY, GL_NORMAL_ARRAY, GL_TEXTURE_COORD_ARRAY})
            EXPECT_FALSE(glIsEnabled(array)) << "array " << array; // set 0
        // The enable switches and the binding are kept per unit. The server unit governs
        // GL_TEXTURE_2D and its binding, the client unit governs the coordinate array, so both are
        // selected before asking.
        for (GLenum unit : {GL_TEXTURE2, GL_TEXTURE1, GL_TEXTURE0}) {
            glActiveTexture(unit);
            glClientActiveTexture(unit);
            glGetIntegerv(GL_TEXTURE_BINDING_2D, &value);
            EXPECT_EQ(value, 0) << "unit " << unit - GL_TEXTURE0;
            EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D)) << "unit " << unit - GL_TEXTURE0;
            EXPECT_FALSE(glIsEnabled(GL_TEXTURE_COORD_ARRAY)) << "unit " << unit - GL_TEXTURE0;
        }
        glActiveTexture(GL_TEXTURE0);
        glClientActiveTexture(GL_TEXTURE0);

        // The spot settings were undone by the frame's attribute bracket.
        GLfloat cutoff = 0.0f, exponent = -1.0f;
        glGetLightfv(GL_LIGHT0, GL_SPOT_CUTOFF, &cutoff);
        glGetLightfv(GL_LIGHT0, GL_SPOT_EXPONENT, &exponent);
        EXPECT_EQ(cutoff, 180.0f);
        EXPECT_EQ(exponent, 0.0f);
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }
    // The light type is a shared global and would otherwise carry over into the next test.
    lightType = LIGHT_DIR;
}

TEST_F(Scene, EdgeOnFacesAreCountedAndTheTexturesGetTheirAnisotropyBack)
{
    initScene();
    ASSERT_GT(maxAnisotropy, 1) << "the driver filters without anisotropy: nothing to bound";
    // One row per frame; bounded is the number of faces whose anisotropy the frame is expected to
    // limit. The start-up view limits none with either technique, the tracked view one, with or
    // without the colour map.
    const struct {
        const char* name;
        bool tracked; // the slow report's drag: the eye 0.005 off the bottom face's plane
        int technique;
        bool noColourMap;
        int bounded;
    } cases[] = {
        {"start-up view", false, TECHNIQUE_OFFSET, false, 0},
        {"tracked", true, TECHNIQUE_OFFSET, false, 1},
        {"tracked, occlusion", true, TECHNIQUE_OCCLUSION, false, 1},
        {"tracked, no colour map", true, TECHNIQUE_OFFSET, true, 1},
        {"start-up view, occlusion", false, TECHNIQUE_OCCLUSION, false, 0},
    };
    for (const auto& c : cases) {
        // Undoes the tracked position of the row before, so the order of the rows does not matter.
        resetCamera();
        if (c.tracked) {
            // Eye and target get the same x and y, so the view runs straight along z, parallel to
            // the bottom face. With that face at y = -1, the eye at -1.005 sees it almost exactly
            // edge-on.
            cameraPos[0] = cameraTarget[0] = -1.52f;
            cameraPos[1] = cameraTarget[1] = -1.005f;
        }
        parallaxTechnique = c.technique;
        disableColorMapTexture = c.noColourMap;
        // A value no frame can count. Without it, a frame that did not write the counter would
        // pass on the number left by the row before.
        boundedAnisotropyFaces = -1;
        renderFrame();
        EXPECT_EQ(boundedAnisotropyFaces, c.bounded) << c.name;
        const struct {
            GLuint texture;
            float anisotropy;
        } textures[] = {{colorMapTexture, static_cast<float>(maxAnisotropy)},
                        {normalMapTexture, static_cast<float>(maxAnisotropy)},
                        {heightMapTexture, static_cast<float>(maxAnisotropy)},
                        {nullTexture, 1.0f}};
        for (const auto& t : textures) {
            glBindTexture(GL_TEXTURE_2D, t.texture);
            GLfloat anisotropy = 0.0f;
            glGetTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, &anisotropy);
            EXPECT_EQ(anisotropy, t.anisotropy) << c.name << ", texture " << t.texture;
        }
        glBindTexture(GL_TEXTURE_2D, 0);
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << c.name;
    }
    resetCamera();
    // Technique and switch are shared with the other tests and go back to what those start from.
    parallaxTechnique = TECHNIQUE_OFFSET;
    disableColorMapTexture = false;
}

// Occlusion mapping's two passes tell each other apart by depth, and the
// frame clears the depth buffer only now and then: frames drawn over what
// other views, techniques and the side-by-side view left there draw what the
// first frame after start-up, over a cleared buffer, drew.
TEST_F(Scene, OcclusionFramesDrawAsOverAClearedDepthBuffer)
{
    initScene();
    const auto frame = [] {
        renderFrame();
        glFinish();
        std::vector<unsigned char> rgb(static_cast<std::size_t>(windowWidth) * windowHeight * 3);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadBuffer(GL_BACK);
        glReadPixels(0, 0, windowWidth, windowHeight, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
        return rgb;
    };
    const auto turn = [](float heading) {
        orbitHeading = heading;
        orbitPitch = heading * (2.0f / 3.0f);
    };
    parallaxTechnique = TECHNIQUE_OCCLUSION;
    turn(45.0f);
    const std::vector<unsigned char> cleared = frame();
    const struct {
        int technique;
        bool split;
        float heading;
    } between[] = {{TECHNIQUE_OCCLUSION, false, 0.0f}, {TECHNIQUE_OFFSET, false, 45.0f},
                   {TECHNIQUE_OCCLUSION, true, 20.0f}, {TECHNIQUE_OCCLUSION, false, 60.0f}};
    for (const auto& b : between) {
        parallaxTechnique = b.technique;
        splitView = b.split;
        turn(b.heading);
        for (int i = 0; i < 3; ++i)
            renderFrame();
    }
    splitView = false;
    parallaxTechnique = TECHNIQUE_OCCLUSION;
    turn(45.0f);
    const std::vector<unsigned char> again = frame();
    ASSERT_EQ(again.size(), cleared.size());
    std::size_t differing = 0;
    for (std::size_t i = 0; i < again.size(); ++i)
        differing += again[i] != cleared[i];
    EXPECT_EQ(differing, 0u);
    // The state the frame found is put back: the depth test on, the whole range.
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    GLfloat range[2] = {-1.0f, -1.0f};
    glGetFloatv(GL_DEPTH_RANGE, range);
    EXPECT_EQ(range[0], 0.0f);
    EXPECT_EQ(range[1], 1.0f);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    turn(0.0f);
    parallaxTechnique = TECHNIQUE_OFFSET;
}

TEST_F(Scene, MinimisedWindowKeepsAFiniteProjection)
{
    initScene();
    // The size is shared state; it is saved here and put back at the end because the loop
    // overwrites it.
    const int width = windowWidth, height = windowHeight;
    // A zero height, and the 0 x 0 client of a minimised window.
    const int sizes[2][2] = {{width, 0}, {0, 0}};
    // A width divided by a height of 0 gives infinity and 0 / 0 gives NaN. Either would spread
    // into the projection matrix, so its 16 elements are tested one by one.
    for (const auto& size : sizes) {
        windowWidth = size[0];
        windowHeight = size[1];
        renderFrame();
        GLfloat projection[16];
        glGetFloatv(GL_PROJECTION_MATRIX, projection);
        for (int i = 0; i < 16; ++i)
            EXPECT_TRUE(std::isfinite(projection[i]))
                << size[0] << " x " << size[1] << ": element " << i << " is " << projection[i];
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }
    windowWidth = width;
    windowHeight = height;
}

namespace {
std::string readText(const char* path)
{
    // Binary mode keeps the line ends as they are, so text read here and written back by writeText
    // gives the same bytes. A file that cannot be opened gives an empty string.
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

void writeText(const char* path, const std::string& text)
{
    // Opening with "wb" drops the old content, and the file is closed before returning, so a
    // reload that follows reads the complete text.
    FILE* file = std::fopen(path, "wb");
    std::fwrite(text.data(), 1, text.size(), file);
    std::fclose(file);
}

std::string replaced(std::string text, const std::string& from, const std::string& to)
{
    // Only the first occurrence is replaced. Text that is not found comes back unchanged, which
    // would make a test meaningless without notice; hence the ASSERT_NE after the important use.
    const std::size_t at = text.find(from);
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

// The panel's lines as one text.
std::string panelText()
{
    std::string text;
    for (const MessageLine& line : contentMessages.lines(clockSeconds()))
        text += line.text + "\n";
    return text;
}

// Request and execution are separate calls in the program; here they run back to back. With true
// everything is read again, with false only files that changed or could not be read last time.
void reload(bool everything)
{
    requestContentReload(everything);
    reloadRequestedContent();
}

} // namespace

TEST_F(Scene, ReloadsKeepWhatFailsAndLeakNothing)
{
    ContentWithout content("");
    contentMessages.dismiss();
    initScene();
    const char* dir = CONTENT_FILES[CONTENT_DIR_PROGRAM].path;
    const std::string good = readText(dir);
    // The occlusion program is built on its first frame; reloads rebuild it too.
    parallaxTechnique = TECHNIQUE_OCCLUSION;
    renderFrame();
    parallaxTechnique = TECHNIQUE_OFFSET;
    ASSERT_NE(lightingPrograms[LIGHT_DIR].variants[programVariant(TECHNIQUE_OCCLUSION, VIEW_LIT)], 0u) << panelText();
    const int before = liveShaderObjects();

    // Unchanged files: a return to the window reloads nothing.
    const GLuint first = dirLightShader;
    reload(false);
    EXPECT_EQ(dirLightShader, first);
    EXPECT_EQ(panelText(), "");

    // A compile error in the program's own code, its light's direction.
    const std::string broken =
        replaced(good, "return gl_LightSource[0].position.xyz;", "return gl_LightSource[0].positionXyz;");
    ASSERT_NE(broken, good);
    const int brokenLine = 1 + static_cast<int>(std::count(broken.begin(), broken.begin() + broken.find("positionXyz"), '\n'));
    GLuint last = first;
    for (int round = 0; round < 50; ++round) {
        writeText(dir, round % 2 ? broken : "no markers at all\n");
        reload(true);
        EXPECT_EQ(dirLightShader, last) << "a failed reload replaced the program";
        writeText(dir, good);
        reload(round % 2 == 0);  // F5, or the return to the window after the save
        EXPECT_NE(dirLightShader, last) << panelText();
        last = dirLightShader;
    }
    EXPECT_EQ(liveShaderObjects(), before);

    writeText(dir, broken);
    reload(true);
    const std::string log = panelText();
    EXPECT_NE(log.find("Content/Shaders/parallax_normal_mapping_dir.glsl failed to build"), std::string::npos) << log;
    EXPECT_NE(log.find("parallax_normal_mapping_dir.glsl:" + std::to_string(brokenLine) + ": error:"),
              std::string::npos)
        << log;

    // A program without a uniform the frame sets (its technique's normal map
    // renamed): it loads, with a warning.
    writeText(dir, good);
    const char* technique = "Content/Shaders/parallax_technique.glsl";
    const std::string goodTechnique = readText(technique);
    writeText(technique, replaced(replaced(goodTechnique, "uniform sampler2D normalMap;", "uniform sampler2D bumpMap;"),
                                  "texture2D(normalMap,", "texture2D(bumpMap,"));
    reload(true);
    EXPECT_NE(dirLightShader, last);
    EXPECT_NE(panelText().find("no uniform \"normalMap\""), std::string::npos) << panelText();
    EXPECT_EQ(lightingPrograms[LIGHT_DIR].uniforms[STARTUP_VARIANT].at[UNIFORM_NORMAL_MAP], -1);
    writeText(technique, goodTechnique);

    // A picture that no longer decodes keeps its texture.
    const GLuint colour = colorMapTexture;
    writeText(CONTENT_FILES[CONTENT_COLOR_MAP].path, "not a picture");
    reload(false);
    EXPECT_EQ(colorMapTexture, colour);
    EXPECT_TRUE(glIsTexture(colour));
    EXPECT_NE(panelText().find("Content/Textures/color_map.jpg is not a picture the decoder reads"),
              std::string::npos)
        << panelText();
    contentMessages.dismiss();
    cleanupScene();
}

namespace {
// Presses M and lets the frames run until another material is current (the
// one chosen, or the next sound one after those skipped); polled, with a
// generous bound, since the picture worker's speed varies.
int pressM()
{
    const int before = materialSettings.current();
    requestNextMaterial();
    // 6000 turns of at least 10 ms give the worker about a minute or more. If the time runs out,
    // the old material is returned and the caller's comparison fails.
    for (int turn = 0; turn < 6000 && materialSettings.current() == before; ++turn) {
        Sleep(10);
        // The wait is for this call to take effect: the current material changes here, in the
        // thread that owns the GL context, as the turns go by.
        updateMaterials();
    }
    return materialSettings.current();
}

std::string noticeText()
{
    const std::vector<MessageLine> lines = contentMessages.lines(clockSeconds());
    // The notice looked for is the last line of the panel. An empty panel is handled apart,
    // because back() on an empty vector is undefined.
    return lines.empty() ? std::string() : lines.back().text;
}
} // namespace

// Every material is in one table: the bricks are material 0 (the designed
// globals name their textures); a reload takes the pictures of every material
// loaded so far and says which; a material that failed and was fixed can be
// chosen again; a file that could not be read is tried again next time.
TEST_F(Scene, ReloadsCoverEveryLoadedMaterial)
{
    // Two extra materials are copied and the deep relief is not, so its pictures are missing when
    // its turn comes.
    ContentWithout content("", {"cobblestones", "tiles"});
    contentMessages.dismiss();
    initScene();
    for (int picture = 0; picture < 3; ++picture)
        EXPECT_NE(materialTexture(MATERIAL_BRICKS, picture), 0u);
    EXPECT_EQ(colorMapTexture, materialTexture(MATERIAL_BRICKS, 0));
    EXPECT_EQ(heightMapTexture, materialTexture(MATERIAL_BRICKS, 2));

    ASSERT_EQ(pressM(), MATERIAL_COBBLESTONES) << panelText();
    const GLuint cobbleNormal = materialTexture(MATERIAL_COBBLESTONES, 1);
    ASSERT_NE(cobbleNormal, 0u);

    // A saved picture of a material that is not the bricks, back in the window.
    const std::string cobbleNormalPath = contentItemPath(pictureItem(MATERIAL_COBBLESTONES, 1));
    // The bricks' normal map is a valid picture with other content, so the file counts as changed
    // and still decodes.
    writeText(cobbleNormalPath.c_str(), readText(CONTENT_FILES[CONTENT_NORMAL_MAP].path));
    reload(false);
    EXPECT_NE(materialTexture(MATERIAL_COBBLESTONES, 1), cobbleNormal);
    EXPECT_FALSE(glIsTexture(cobbleNormal)) << "the replaced texture is deleted";
    EXPECT_EQ(noticeText(), "Reloaded normal_map.jpg of the cobblestones");
    unsigned int color = 0, normal = 0, height = 0;
    // Asks for the names the cube is drawn with. They must follow the replacement, or the cube
    // would use a texture that has been deleted.
    currentMaterialTextures(color, normal, height);
    EXPECT_EQ(normal, materialTexture(MATERIAL_COBBLESTONES, 1)) << "the cube draws the new picture";

    reload(true);
    EXPECT_EQ(noticeText(), "Reloaded the three programs and the pictures of the bricks and the cobblestones");
    EXPECT_EQ(colorMapTexture, materialTexture(MATERIAL_BRICKS, 0));

    // A broken material is skipped, and stays skipped until it changes.
    const std::string tilesColour = contentItemPath(pictureItem(MATERIAL_TILES, 0));
    const std::string goodTiles = readText(tilesColour.c_str());
    writeText(tilesColour.c_str(), "not a picture");
    // From the cobblestones, one press tries the tiles, then the deep relief, and then wraps round
    // to material 0.
    EXPECT_EQ(pressM(), MATERIAL_BRICKS) << "tiles broken, deep relief missing: back to the bricks";
    EXPECT_TRUE(materialFailed(MATERIAL_TILES));
    // The failure is remembered with the state of the files, so a look that finds nothing new does
    // not clear it.
    reload(false);
    EXPECT_TRUE(materialFailed(MATERIAL_TILES)) << "nothing changed";
    writeText(tilesColour.c_str(), goodTiles);
    reload(false);
    EXPECT_FALSE(materialFailed(MATERIAL_TILES));
    // The bricks are current again, so the first press gives the cobblestones and the second
    // reaches the repaired tiles.
    EXPECT_EQ(pressM(), MATERIAL_COBBLESTONES);
    EXPECT_EQ(pressM(), MATERIAL_TILES) << panelText();

    // A file held by a program that shares nothing cannot be read: what was
    // loaded stays, and the next look reads it though it did not change.
    const struct {
        int file;
        const unsigned int* name;
        const char* panel;
        const char* notice;
    } heldFiles[] = {
        {CONTENT_HEIGHT_MAP, &heightMapTexture, "Content/Textures/height_map.jpg is held open by another program",
         "Reloaded height_map.jpg of the bricks"},
        {CONTENT_DIR_PROGRAM, &dirLightShader,
         "Content/Shaders/parallax_normal_mapping_dir.glsl is held open by another program",
         "Reloaded parallax_normal_mapping_dir.glsl"},
    };
    for (const auto& c : heldFiles) {
        const unsigned int before = *c.name;
        // A share mode of 0 makes other attempts to open the file fail until the handle is closed,
        // even within this process.
        HANDLE held = CreateFileA(CONTENT_FILES[c.file].path, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(held, INVALID_HANDLE_VALUE) << c.notice;
        // The file itself did not change, so only a reload of everything tries to read it and runs
        // into the lock.
        reload(true);
        EXPECT_EQ(*c.name, before) << c.notice;
        EXPECT_NE(panelText().find(c.panel), std::string::npos) << panelText();
        CloseHandle(held);
        // The content is still the same as before; the new name shows that the failed read alone
        // made the file due again.
        reload(false);
        EXPECT_NE(*c.name, before) << c.notice;
        EXPECT_EQ(noticeText(), c.notice);
    }
    // The global and the table entry name the same texture, so a reload has to update both.
    EXPECT_EQ(heightMapTexture, materialTexture(MATERIAL_BRICKS, 2));

    contentMessages.dismiss();
    cleanupScene();
    // Covers the whole table, including materials that failed or were not loaded, whose entries
    // must be 0 as well.
    for (int material = 0; material < MATERIAL_COUNT; ++material)
        for (int picture = 0; picture < 3; ++picture)
            EXPECT_EQ(materialTexture(material, picture), 0u);
    EXPECT_EQ(colorMapTexture, 0u);
}

namespace {
const char* const SHARED = "Content/Shaders/technique_test.glsl";
// A program with directive in place of its own "#include" lines.
std::string includingProgram(const std::string& program, const std::string& directive)
{
    const std::string own = "#include \"parallax_technique.glsl\"";
    std::string text = program;
    for (std::size_t at = text.find(own); at != std::string::npos; at = text.find(own, at + directive.size()))
        text.replace(at, own.size(), directive);
    return text;
}
int lineOf(const std::string& text, std::size_t at)
{
    return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n'));
}
} // namespace

// A shared file that the programs include (a copy of the technique, which the
// directional and point programs include in place of their own, the spot
// keeping its own): its compile errors name its own lines, at start-up and in
// the panel; a change to it alone rebuilds every program that includes it; a
// missing, held, oversized or refused one keeps the last good programs and
// says why.
TEST_F(Scene, ProgramsIncludeASharedFileAndFollowItsEdits)
{
    ContentWithout content("");
    contentMessages.dismiss();
    const char* dir = CONTENT_FILES[CONTENT_DIR_PROGRAM].path;
    const char* point = CONTENT_FILES[CONTENT_POINT_PROGRAM].path;
    const std::string goodDir = readText(dir);
    const std::string goodPoint = readText(point);
    const std::string directive = "#include \"technique_test.glsl\" // the shared part";
    const std::string dirIncluding = includingProgram(goodDir, directive);
    const int directiveLine = lineOf(dirIncluding, dirIncluding.find(directive));
    writeText(dir, dirIncluding);
    writeText(point, includingProgram(goodPoint, directive));
    // The shared file: a copy of the technique with a line of its own at the
    // end of its fragment part.
    const std::string technique = readText("Content/Shaders/parallax_technique.glsl");
    const auto shared = [&technique](const char* shade) {
        return technique + "const float sharedShade = " + shade + ";\n";
    };
    const std::string brokenShared = shared("notDeclaredInShared");
    const std::string brokenLine = "technique_test.glsl:" + std::to_string(lineOf(brokenShared, brokenShared.size() - 1)) + ": error";

    // Start-up: the designed first line, then the shared file's line.
    std::string message;
    writeText(SHARED, brokenShared);
    try {
        initScene();
    } catch (const std::runtime_error& e) {
        message = e.what();
    }
    const std::string first = "Failed to load shader: parallax_normal_mapping_dir.glsl.\n";
    EXPECT_EQ(message.substr(0, first.size()), first);
    EXPECT_NE(message.find(brokenLine), std::string::npos) << message;
    cleanupScene();
    DeleteFileA(SHARED);
    message.clear();
    try {
        initScene();
    } catch (const std::runtime_error& e) {
        message = e.what();
    }
    EXPECT_EQ(message, first + "parallax_normal_mapping_dir.glsl line " + std::to_string(directiveLine) +
                           ": the shared file technique_test.glsl cannot be opened.");
    cleanupScene();

    writeText(SHARED, shared("1.0"));
    initScene();
    ASSERT_NE(dirLightShader, 0u);
    EXPECT_EQ(panelText(), "");
    reload(false);
    GLuint dirLast = dirLightShader, pointLast = pointLightShader;
    const GLuint spot = spotLightShader;
    EXPECT_EQ(dirLightShader, dirLast) << "nothing changed, yet a program was rebuilt";

    // An edit to the shared file alone: the return to the window rebuilds
    // the two programs that include it, and only them.
    writeText(SHARED, shared("0.5"));
    reload(false);
    EXPECT_NE(dirLightShader, dirLast) << panelText();
    EXPECT_NE(pointLightShader, pointLast) << panelText();
    EXPECT_EQ(spotLightShader, spot);
    EXPECT_EQ(panelText().find("Reloaded parallax_normal_mapping_dir.glsl and parallax_normal_mapping_point.glsl"), 0u)
        << panelText();
    dirLast = dirLightShader;
    pointLast = pointLightShader;

    // A compile error in it: the last good programs stay, the panel names its line.
    writeText(SHARED, brokenShared);
    reload(false);
    EXPECT_EQ(dirLightShader, dirLast);
    EXPECT_EQ(pointLightShader, pointLast);
    std::string panel = panelText();
    EXPECT_NE(panel.find("Content/Shaders/parallax_normal_mapping_dir.glsl failed to build"), std::string::npos) << panel;
    EXPECT_NE(panel.find(brokenLine), std::string::npos) << panel;

    // Read faults and refused directives: a clear line, the programs kept.
    const std::string where = "Content/Shaders/parallax_normal_mapping_dir.glsl line " + std::to_string(directiveLine) + ": ";
    const struct {
        const char* name;
        std::string program;
        std::string shared;  // "-": no shared file; "lock": held without sharing
        std::string line;
    } faults[] = {
        {"missing", dirIncluding, "-", where + "the shared file technique_test.glsl cannot be opened"},
        {"held", dirIncluding, "lock", where + "the shared file technique_test.glsl is held open by another program"},
        {"oversized", dirIncluding, std::string(2 << 20, ' '),
         where + "the shared file technique_test.glsl is 2 MB, larger than the 1 MB a shared file may be"},
        {"empty", dirIncluding, "", where + "the shared file technique_test.glsl is empty"},
        {"outside the folder", includingProgram(goodDir, "#include \"../Textures/technique_test.glsl\""), "x",
         where + "#include \"../Textures/technique_test.glsl\" is refused"},
        {"itself", includingProgram(goodDir, "#include \"parallax_normal_mapping_dir.glsl\""), "x",
         where + "#include \"parallax_normal_mapping_dir.glsl\" is refused: it names this program file itself"},
    };
    for (const auto& fault : faults) {
        SCOPED_TRACE(fault.name);
        writeText(dir, fault.program);
        HANDLE held = INVALID_HANDLE_VALUE;
        if (fault.shared == "-")
            DeleteFileA(SHARED);
        else if (fault.shared == "lock")
            held = CreateFileA(SHARED, GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        else
            writeText(SHARED, fault.shared);
        reload(true);
        if (held != INVALID_HANDLE_VALUE)
            CloseHandle(held);
        EXPECT_EQ(dirLightShader, dirLast);
        panel = panelText();
        EXPECT_NE(panel.find(fault.line), std::string::npos) << panel;
        EXPECT_NE(panel.find("; the last good program stays"), std::string::npos) << panel;
        // Mended, the program builds again on the return to the window.
        writeText(dir, dirIncluding);
        writeText(SHARED, shared("0.25"));
        reload(false);
        EXPECT_NE(dirLightShader, dirLast) << panelText();
        dirLast = dirLightShader;
    }
    contentMessages.dismiss();
    cleanupScene();
    DeleteFileA(SHARED);
}

namespace {
// What the demo holds that a long run could pile up: its live GL objects
// (the driver hands out ever higher names, so each kind is counted up to a
// name made just now) and the process's kernel handles.
struct Holdings {
    int textures;
    int shaderObjects;
    int buffers;
    DWORD handles;
};

Holdings holdings()
{
    typedef GLuint(APIENTRY * PfnCreateProgram)();
    static const PfnIsName isShader = entryPoint<PfnIsName>("glIsShader");
    static const PfnIsName isProgram = entryPoint<PfnIsName>("glIsProgram");
    static const PfnIsName isBuffer = entryPoint<PfnIsName>("glIsBuffer");
    static const PfnCreateProgram createProgram = entryPoint<PfnCreateProgram>("glCreateProgram");
    GLuint texture = 0;
    GLuint buffer = 0;
    glGenTextures(1, &texture);
    glGenBuffers(1, &buffer);
    GLuint program = createProgram();
    Holdings held = {0, 0, 0, 0};
    for (GLuint name = 1; name < texture; ++name)
        held.textures += glIsTexture(name) ? 1 : 0;
    for (GLuint name = 1; name < buffer; ++name)
        held.buffers += isBuffer(name) ? 1 : 0;
    for (GLuint name = 1; name < program; ++name)
        held.shaderObjects += (isShader(name) ? 1 : 0) + (isProgram(name) ? 1 : 0);
    glDeleteTextures(1, &texture);
    glDeleteBuffers(1, &buffer);
    glDeleteProgram(program);
    GetProcessHandleCount(GetCurrentProcess(), &held.handles);
    return held;
}

// Everything a user can do to the scene in a long session, once: every
// material, in each every light, technique and view drawn, side by side,
// at the window's size and the screen's, and a reload of everything and one
// after a saved picture.
void everyInputOnce()
{
    const char* picture = CONTENT_FILES[CONTENT_NORMAL_MAP].path;
    const std::string savedPicture = readText(picture);
    for (int material = 0; material < MATERIAL_COUNT; ++material) {
        for (int light = LIGHT_DIR; light <= LIGHT_SPOT; ++light) {
            lightType = light;
            // Offset parallax, occlusion mapping, plain normal mapping.
            for (int technique = 0; technique < 3; ++technique) {
                disableParallax = technique == 2;
                parallaxTechnique = technique == 1 ? TECHNIQUE_OCCLUSION : TECHNIQUE_OFFSET;
                for (int view = 0; view < VIEW_COUNT; ++view) {
                    surfaceView = view;
                    renderFrame();
                }
            }
        }
        surfaceView = VIEW_LIT;
        disableParallax = false;
        splitView = true;
        windowWidth = 1366;
        windowHeight = 768;
        renderFrame();
        splitView = false;
        windowWidth = windowHeight = 256;
        renderFrame();
        reload(true);
        writeText(picture, savedPicture);
        reload(false);
        pressM();
    }
    lightType = LIGHT_DIR;
}
} // namespace

// A long session holds what its first round of input made, no more: the
// reloads replace programs and textures, a material shown again reuses its
// pictures, and the picture worker and the decoder leave no handle open.
TEST_F(Scene, HoldsNoMoreAfterManyRoundsOfEveryInputThanAfterOne)
{
    ContentWithout content("", {"cobblestones", "tiles", "deep_relief"});
    contentMessages.dismiss();
    initScene();
    everyInputOnce();
    ASSERT_EQ(materialSettings.current(), MATERIAL_BRICKS) << panelText();
    for (int material = 0; material < MATERIAL_COUNT; ++material)
        ASSERT_TRUE(materialLoaded(material)) << material << ": " << panelText();
    const Holdings first = holdings();
    EXPECT_GE(first.textures, 4 * 3) << "every material's pictures are loaded";
    for (int round = 0; round < 3; ++round) {
        everyInputOnce();
        const Holdings now = holdings();
        EXPECT_EQ(now.textures, first.textures) << "round " << round;
        EXPECT_EQ(now.shaderObjects, first.shaderObjects) << "round " << round;
        EXPECT_EQ(now.buffers, first.buffers) << "round " << round;
        EXPECT_EQ(now.handles, first.handles) << "round " << round;
    }
    contentMessages.dismiss();
    cleanupScene();
}
