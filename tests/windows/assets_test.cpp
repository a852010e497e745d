// Images, textures and shader programs on the real platform: GDI, the OLE
// picture decoder and the driver (llvmpipe under Wine).
#include "assets/content_checks.h"
#include "assets/dib_image.h"
#include "assets/file_bytes.h"
#include "assets/shader.h"
#include "assets/texture.h"
#include "gl/opengl.h"
#include "common/shared_state.h"
#include "test_window.h"

#include "../fixtures/assets/picture_jpg.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

// A file in the working directory for the length of one test.
class TempFile {
public:
    // The file is closed before the constructor returns, so its bytes are written out and no
    // handle of this object stands in the way of a reader. A size of zero leaves an empty file.
    TempFile(const std::string& name, const void* data, size_t size) : name(name)
    {
        FILE* file = std::fopen(name.c_str(), "wb");
        std::fwrite(data, 1, size, file);
        std::fclose(file);
    }
    // Takes the length from the string, not from a terminating zero, so text with zero bytes
    // inside is written whole.
    TempFile(const std::string& name, const std::string& text) : TempFile(name, text.data(), text.size()) {}
    // Windows refuses to delete a file while another handle is open that does not share deletion,
    // so a test must close its own handles before this object goes out of scope.
    ~TempFile() { DeleteFileA(name.c_str()); }
    const char* path() const { return name.c_str(); }

private:
    std::string name;
};

// A 2 x 2, 32-bit TGA stored bottom-up: the bottom row (1, 2) first, then the top row (3, 4).
Bytes tgaFile()
{
    // The header takes 18 bytes: type 2, width and height at offsets 12 to 15, then 32 bits and a
    // descriptor of 8, which means eight alpha bits and a bottom-left origin. Pixel n is stored as
    // n, 10n, 20n, 30n, so a swapped row, column or channel shows in the values.
    return {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 2, 0, 32, 8,
            1, 10, 20, 30, 2, 20, 40, 60, 3, 30, 60, 90, 4, 40, 80, 120};
}

const unsigned char* pixelAt(const DibImage& image, int x, int y)
{
    // Row 0 is the top row. The pointer reaches into the image's own bitmap memory and is valid
    // only until the image is created again or destroyed.
    return image.bits + y * image.pitch + x * 4;
}

// Red, green, blue of a (blue, green, red, alpha) pixel, each near 0 or 255.
void expectColour(const unsigned char* pixel, bool red, bool green, bool blue, const char* where)
{
    // JPEG is lossy, so pure colours come back slightly off. Each channel only has to fall on the
    // right side of 160.
    EXPECT_EQ(pixel[2] > 160, red) << where << ": red " << int(pixel[2]);
    EXPECT_EQ(pixel[1] > 160, green) << where << ": green " << int(pixel[1]);
    EXPECT_EQ(pixel[0] > 160, blue) << where << ": blue " << int(pixel[0]);
}

// Level of the bound texture as (blue, green, red, alpha) texels, first row t = 0.
Bytes textureLevel(int level, int& width, int& height)
{
    // Needs a current context with the texture bound. Sizes come from the driver, so a level can
    // be read without knowing its dimensions beforehand. Four bytes per texel keep each row a
    // multiple of 4, the default pack alignment, so the buffer needs no room for padding.
    glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_WIDTH, &width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_HEIGHT, &height);
    Bytes texels(size_t(width) * height * 4);
    glGetTexImage(GL_TEXTURE_2D, level, GL_BGRA, GL_UNSIGNED_BYTE, texels.data());
    return texels;
}

TEST(DibImage, CreateReleasesThePreviousBitmapAndDestroyRepeats)
{
    DibImage image;
    ASSERT_TRUE(image.create(4, 2));
    // Copied before the second create, which overwrites the members. GetObjectType returns 0 for a
    // handle that no longer names an object, which shows that the old pair was released and not
    // leaked.
    const HDC firstDc = image.dc;
    const HBITMAP firstBitmap = image.bitmap;
    ASSERT_TRUE(image.create(8, 3));
    EXPECT_EQ(GetObjectType(firstBitmap), 0u);
    EXPECT_EQ(GetObjectType(firstDc), 0u);
    EXPECT_EQ(GetObjectType(image.bitmap), DWORD(OBJ_BITMAP));
    EXPECT_EQ(GetObjectType(image.dc), DWORD(OBJ_MEMDC));
    EXPECT_EQ(image.width, 8);
    EXPECT_EQ(image.height, 3);
    // 8 pixels of 4 bytes make 32. The negative height in the bitmap header is how GDI marks a
    // bitmap whose first row in memory is the top one.
    EXPECT_EQ(image.pitch, 32);
    EXPECT_EQ(image.info.bmiHeader.biHeight, -3);
    ASSERT_NE(image.bits, nullptr);

    // The first destroy meets a bitmap still selected into its device context, a state in which
    // GDI will not delete it. The second meets an image that is already empty and has to do
    // nothing.
    image.selectBitmap();
    image.destroy();
    image.destroy();
    EXPECT_EQ(image.dc, nullptr);
    EXPECT_EQ(image.bitmap, nullptr);
    EXPECT_EQ(image.oldBitmap, nullptr);
    EXPECT_EQ(image.bits, nullptr);
    EXPECT_EQ(image.width + image.height + image.pitch, 0);
}

TEST(DibImage, GdiDrawingLandsInTheTopDownBits)
{
    DibImage image;
    ASSERT_TRUE(image.create(4, 2));
    image.selectBitmap();
    EXPECT_NE(image.oldBitmap, nullptr);
    // RGB takes red first, but memory holds blue first: red 30, green 20, blue 10 must read back
    // as 10, 20, 30.
    SetPixel(image.dc, 1, 0, RGB(30, 20, 10));
    image.deselectBitmap();
    EXPECT_EQ(image.oldBitmap, nullptr);
    // GDI may batch drawing calls. Without the flush, the bits could be read before the pixel has
    // arrived.
    GdiFlush();
    // Only three bytes are compared, since GDI drawing gives the fourth no defined meaning. The
    // pixel one row down must still be black, which would fail if the rows ran bottom-up.
    EXPECT_EQ(Bytes(pixelAt(image, 1, 0), pixelAt(image, 1, 0) + 3), (Bytes{10, 20, 30}));
    EXPECT_EQ(Bytes(pixelAt(image, 1, 1), pixelAt(image, 1, 1) + 3), (Bytes{0, 0, 0}));
}

TEST(DibImage, FileNameChoosesTheReader)
{
    // The same TGA bytes go under each name, so only the name can change the outcome. A name with
    // .tga in the middle still counts as TGA, while the mixed-case .Tga does not.
    const Bytes tga = tgaFile();
    const struct {
        const char* name;
        bool loads;
    } names[] = {{"assets_test.tga", true}, {"assets_test.TGA", true},
                 {"assets_test.tga.jpg", true}, {"assets_test.Tga", false}};
    for (const auto& n : names) {
        // Removed at the end of each pass. That matters because Windows file names ignore case,
        // and three of these names are the same file to it.
        TempFile file(n.name, tga.data(), tga.size());
        DibImage image;
        EXPECT_EQ(image.load(file.path()), n.loads) << n.name;
        if (n.loads) {
            // The top row comes first: the file's second stored row.
            EXPECT_EQ(Bytes(image.bits, image.bits + 4), (Bytes{3, 30, 60, 90})) << n.name;
        }
    }
    // A missing file has to fail through both readers, so one name of each kind is tried.
    DibImage image;
    EXPECT_FALSE(image.load("assets_test_missing.tga"));
    EXPECT_FALSE(image.load("assets_test_missing.jpg"));
}

TEST(DibImage, PictureLoadsUprightAtItsDisplaySize)
{
    HDC screen = GetDC(nullptr);
    // The expected size below holds for a 96 dpi display, so the test's output records the real
    // values. A HIMETRIC unit is a hundredth of a millimetre, 2540 to the inch: 32 * 2540 / 96
    // rounds to 847, and 847 * 96 / 2540 rounds back to 32.
    std::printf("display %d x %d dpi\n", GetDeviceCaps(screen, LOGPIXELSX), GetDeviceCaps(screen, LOGPIXELSY));
    ReleaseDC(nullptr, screen);

    TempFile file("assets_test_picture.jpg", PICTURE_JPG, sizeof PICTURE_JPG);
    DibImage image;
    ASSERT_TRUE(image.load(file.path()));
    // 32 x 16 pixels are 847 x 423 HIMETRIC, which at 96 dpi are 32 x 16 again.
    EXPECT_EQ(image.width, 32);
    EXPECT_EQ(image.height, 16);
    // Three corners are enough to expose a flip: upside down would swap red and blue, mirrored
    // would swap red and green.
    expectColour(pixelAt(image, 0, 0), true, false, false, "top left");
    expectColour(pixelAt(image, 0, 15), false, false, true, "bottom left");
    expectColour(pixelAt(image, 31, 0), false, true, false, "top right");

    // An image that is not a picture is refused.
    const Bytes tga = tgaFile();
    // TGA bytes under a .jpg name go to the picture decoder, which must report failure and not
    // fall back to the other reader.
    TempFile notPicture("assets_test_tga.jpg", tga.data(), tga.size());
    EXPECT_FALSE(image.load(notPicture.path()));
}

class Textures : public testing::Test {
protected:
    // googletest builds a new fixture for each test, so each one starts with its own window and
    // fresh GL state. The window outlives the test body, so objects local to a test are destroyed
    // while it still exists.
    TestGLWindow window{64, 64};
};

TEST_F(Textures, PictureIsUprightAndMipmapped)
{
    // Checked before anything else, because the GL calls that follow need the window's context.
    ASSERT_TRUE(window.ok()) << window.error;
    // The texture's anisotropy is compared with 16 further down, which only makes sense if the
    // shared limit has that value.
    ASSERT_EQ(maxAnisotropy, 16);
    TempFile file("assets_test_texture.jpg", PICTURE_JPG, sizeof PICTURE_JPG);
    const GLuint texture = loadTexture(file.path());
    ASSERT_NE(texture, 0u);
    // Loading must leave no texture bound, so that callers do not draw with it by accident.
    // Starting from -1 shows that the query really wrote the 0.
    GLint bound = -1;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(bound, 0);

    glBindTexture(GL_TEXTURE_2D, texture);
    int width = 0, height = 0;
    const Bytes texels = textureLevel(0, width, height);
    ASSERT_EQ(width, 32);
    ASSERT_EQ(height, 16);
    // In GL the first row is t = 0, the bottom of the picture, so blue comes first and the red
    // top-left corner starts at row 15, byte 15 * 32 * 4 = 1920.
    expectColour(&texels[0], false, false, true, "(0, 0)");
    expectColour(&texels[(15 * 32) * 4], true, false, false, "(0, 1)");
    expectColour(&texels[31 * 4], false, true, false, "(1, 0)");

    // The driver built the chain down to 1 x 1.
    textureLevel(5, width, height);
    // Halving 32 five times gives 16, 8, 4, 2, 1. The height reaches 1 a level earlier and stays
    // there.
    EXPECT_EQ(width, 1);
    EXPECT_EQ(height, 1);
    GLint minFilter = 0, wrapT = 0;
    GLfloat anisotropy = 0;
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &minFilter);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, &wrapT);
    glGetTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, &anisotropy);
    // This filter samples between mipmap levels, so the chain checked above has to be complete for
    // the texture to be usable at all.
    EXPECT_EQ(minFilter, GL_LINEAR_MIPMAP_LINEAR);
    EXPECT_EQ(wrapT, GL_REPEAT);
    EXPECT_EQ(anisotropy, 16.0f);
    glDeleteTextures(1, &texture);
}

TEST_F(Textures, TgaTakesTheSamePathWithItsAlpha)
{
    ASSERT_TRUE(window.ok()) << window.error;
    const Bytes tga = tgaFile();
    TempFile file("assets_test_texture.tga", tga.data(), tga.size());
    const GLuint texture = loadTexture(file.path());
    ASSERT_NE(texture, 0u);
    glBindTexture(GL_TEXTURE_2D, texture);
    // The image holds its rows top first and GL wants the bottom row first, so loading and
    // uploading each turn the picture over. The two cancel out, and the 16 bytes after the header
    // come back unchanged, alpha included.
    int width = 0, height = 0;
    // Bottom row first, as the file stores it.
    EXPECT_EQ(textureLevel(0, width, height), Bytes(tga.begin() + 18, tga.end()));
    glDeleteTextures(1, &texture);

    EXPECT_EQ(loadTexture("assets_test_missing.jpg"), 0u);
}

TEST_F(Textures, NullTextureIsWhiteEverywhere)
{
    ASSERT_TRUE(window.ok()) << window.error;
    const GLuint texture = createNullTexture();
    ASSERT_NE(texture, 0u);
    // Texels replace the black vertex colour; coordinates run well outside [0, 1].
    glViewport(0, 0, 64, 64);
    // The background is black, and so is the vertex colour set below. White can therefore come
    // only from the texture, and an incomplete texture or a missed quad shows up as black.
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    glColor3f(0, 0, 0);
    // With the default identity matrices, corners at -1 and 1 fill the whole viewport. The
    // coordinates run from -2.3 to 3.7, six repeats each way, so edges and wrapping are covered as
    // well.
    glBegin(GL_QUADS);
    glTexCoord2f(-2.3f, -2.3f);
    glVertex2f(-1, -1);
    glTexCoord2f(3.7f, -2.3f);
    glVertex2f(1, -1);
    glTexCoord2f(3.7f, 3.7f);
    glVertex2f(1, 1);
    glTexCoord2f(-2.3f, 3.7f);
    glVertex2f(-1, 1);
    glEnd();
    glDisable(GL_TEXTURE_2D);
    // Samples at 2, 17, 32, 47 and 62 in each direction, 25 points spread over the 64 x 64 window.
    for (int y = 2; y < 64; y += 15) {
        for (int x = 2; x < 64; x += 15) {
            unsigned char rgba[4] = {};
            readPixel(x, y, rgba);
            EXPECT_EQ(Bytes(rgba, rgba + 3), Bytes(3, 255)) << x << ", " << y;
        }
    }
    glDeleteTextures(1, &texture);
}

class ShaderPrograms : public testing::Test {
protected:
    TestGLWindow window{64, 64};
};

TEST_F(ShaderPrograms, ContentProgramsCompileAndLink)
{
    ASSERT_TRUE(window.ok()) << window.error;
    // The paths are relative, so the test has to run from the directory that holds Content.
    for (const char* name : {"Content/Shaders/parallax_normal_mapping_dir.glsl",
                             "Content/Shaders/parallax_normal_mapping_point.glsl",
                             "Content/Shaders/parallax_normal_mapping_spot.glsl"}) {
        // Starts with text in it to show that a successful load empties the log and does not just
        // leave it alone.
        std::string infoLog = "stale";
        const GLuint program = loadShaderProgram(name, infoLog);
        EXPECT_NE(program, 0u) << name << "\n" << infoLog;
        EXPECT_EQ(infoLog, "") << name;
        glDeleteProgram(program);
    }
}

TEST_F(ShaderPrograms, StagesAndMarkers)
{
    ASSERT_TRUE(window.ok()) << window.error;
    // Mixes the awkward parts of a real file: a comment before the first marker, Windows line
    // ends, and no line end after the last brace.
    const std::string program = "// test program\r\n[vert]\r\nvoid main() { gl_Position = gl_Vertex; }\r\n"
                                "[frag]\r\nvoid main() { gl_FragColor = vec4(1.0); }";
    const struct {
        const char* name;
        std::string text;
        bool builds;
        const char* log;  // a part of the log, or "" for an empty one
    } cases[] = {
        {"the last byte is the closing brace", program, true, ""},
        {"a final line end", program + "\n", true, ""},
        {"a fragment stage alone", "[frag]\nvoid main() { gl_FragColor = vec4(1.0); }\n", true, ""},
        {"no marker", "void main() {}\n", false, "assets_test_case.glsl has no [vert] or [frag] section."},
        {"random bytes", std::string("\x8f\x01[ver\xff\0t]\x7f", 11), false, "has no [vert] or [frag] section"},
        {"a compile error", "[frag]\nvoid main() { gl_FragColor = vec4(1.0) }\n", false, "error"},
    };
    // The random-bytes row gives its length of 11 explicitly, because the zero byte inside would
    // otherwise cut the string short.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string infoLog = "stale";
        TempFile file("assets_test_case.glsl", c.text);
        const GLuint built = loadShaderProgram(file.path(), infoLog);
        EXPECT_EQ(built != 0, c.builds) << infoLog;
        // An expected text need only occur somewhere in the log, since the driver words its own
        // errors. An empty expectation demands an empty log.
        if (*c.log)
            EXPECT_NE(infoLog.find(c.log), std::string::npos) << infoLog;
        else
            EXPECT_EQ(infoLog, "");
        if (built)
            glDeleteProgram(built);
    }
    std::string infoLog = "stale";
    // A missing file gives program 0 with an empty log, so a caller can tell it from a broken
    // program, which comes with a message.
    EXPECT_EQ(loadShaderProgram("assets_test_missing.glsl", infoLog), 0u);
    EXPECT_EQ(infoLog, "");
}

// The line a Mesa log names first ("0:LINE(COLUMN): error: ...").
int firstLogLine(const std::string& log)
{
    int source = 0, line = 0;
    // Both numbers must be read. An empty log or one in another format gives -1, which matches no
    // expected line.
    return std::sscanf(log.c_str(), "%d:%d(", &source, &line) == 2 ? line : -1;
}

TEST_F(ShaderPrograms, VariantsKeepTheStageLineNumbers)
{
    ASSERT_TRUE(window.ok()) << window.error;
    // The error sits on line 6 of the fragment stage (line 8 of the file),
    // whichever variant is built: the driver's log counts the spliced source,
    // the rewritten log the file.
    const std::string text = "[vert]\nvoid main() { gl_Position = gl_Vertex; }\n"
                             "[frag]\n#version 110\n#ifdef RED\nconst float r = 1.0;\n#endif\n"
                             "void main() { gl_FragColor = vec4(missing); }\n";
    // Filled by hand instead of read from disk. The spans are offsets into the text, so they must
    // be found again whenever the text changes, as happens further down.
    ShaderFile file;
    file.text = text;
    file.spans = findStageSpans(text.data(), text.size());
    for (const char* lines : {"", "#define RED\n", "#define RED\n#define GREEN 2\n"}) {
        SCOPED_TRACE(lines);
        const ProgramBuild build = buildShaderProgram(file, lines);
        // The vertex stage compiles in each variant, so the failure must be put down to the
        // fragment stage.
        EXPECT_EQ(build.program, 0u);
        EXPECT_EQ(build.failedStage, STAGE_FRAGMENT);
        const std::string inserted = lines;
        EXPECT_EQ(firstLogLine(build.log), 6 + std::count(inserted.begin(), inserted.end(), '\n')) << build.log;
        const std::vector<std::string> rewritten = rewriteBuildLog(build, "f.glsl");
        ASSERT_FALSE(rewritten.empty());
        EXPECT_EQ(rewritten[0].substr(0, 9), "f.glsl:8:") << build.log;
    }
    // The define reaches the stage: it chooses what compiles.
    const std::string chosen = "[frag]\n#version 110\n#ifdef RED\nvoid main() { gl_FragColor = vec4(1.0); }\n#endif\n";
    file.text = chosen;
    file.spans = findStageSpans(chosen.data(), chosen.size());
    // Without RED the preprocessor removes main, and a fragment stage without main cannot become a
    // program.
    EXPECT_EQ(buildShaderProgram(file, "").program, 0u);
    // GLSL allows only comments and white space before #version, so the define has to be spliced
    // in after that line, yet ahead of the #ifdef that tests it.
    const ProgramBuild red = buildShaderProgram(file, "#define RED\n");
    EXPECT_NE(red.program, 0u) << red.log;
    glDeleteProgram(red.program);
}


TEST_F(ShaderPrograms, FailedBuildsLeaveNothingBehind)
{
    ASSERT_TRUE(window.ok()) << window.error;
    const std::string vertex = "[vert]\nvoid main() { gl_Position = gl_Vertex; }\n";
    const std::string good = vertex + "[frag]\nvoid main() { gl_FragColor = vec4(1.0); }\n";
    // Assigning a number to a vec4 is a type error. Here the vertex stage has already compiled
    // when the fragment stage fails, so there is a finished shader to release.
    const std::string badFragment = vertex + "[frag]\nvoid main() { gl_FragColor = 1; }\n";
    const std::string badVertex = "[vert]\nvoid main() { gl_Position = 1; }\n[frag]\nvoid main() {}\n";
    // Compiles, but the fragment stage reads a varying the vertex stage never writes.
    const std::string badLink = vertex + "[frag]\nvarying vec4 v;\nvoid main() { gl_FragColor = v; }\n";
    // Counts are compared with this starting value, so objects that exist already do not disturb
    // the result.
    const int before = liveShaderObjects();
    std::vector<GLuint> kept;
    for (int round = 0; round < 50; ++round) {
        // Covers a failure in either stage, a failure at link time and a success. Fifty rounds
        // make even a single leaked object per round stand out.
        for (const std::string* text : {&badFragment, &badVertex, &badLink, &good}) {
            ShaderFile file;
            file.text = *text;
            file.spans = findStageSpans(text->data(), text->size());
            // Odd rounds insert a line and even rounds insert none, so both ways of building the
            // source are covered.
            const ProgramBuild build = buildShaderProgram(file, round % 2 ? "#define X\n" : "");
            // Compares addresses, not contents: only the pass that points at good may produce a
            // program.
            EXPECT_EQ(build.program != 0, text == &good) << build.log;
            if (build.program)
                kept.push_back(build.program);
        }
    }
    // Good programs hold their two shaders until they are deleted.
    EXPECT_EQ(liveShaderObjects(), before + 3 * 50);
    // Each kept program accounts for three objects, itself and two shaders, so 50 make 150. Only
    // the programs are deleted here, yet the count must return to its start, so the shaders must
    // already be marked for deletion and go with their program.
    for (GLuint program : kept)
        glDeleteProgram(program);
    EXPECT_EQ(liveShaderObjects(), before);
}

TEST_F(Textures, PicturesTheDriverCannotTakeAreRefused)
{
    ASSERT_TRUE(window.ok()) << window.error;
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    DibImage wide;
    // One pixel wider than the driver allows, but just two rows high, so the bitmap itself stays
    // small.
    ASSERT_TRUE(wide.create(maxSize + 1, 2));
    std::string problem;
    EXPECT_EQ(createTexture(wide, "wide", &problem), 0u);
    EXPECT_NE(problem.find("larger than the driver's largest texture (" + std::to_string(maxSize) + ")"),
              std::string::npos)
        << problem;

    // A header that promises 4096 x 4096 pixels, and nothing after it.
    Bytes header = tgaFile();
    // Keeps only the header. Sizes are stored low byte first, so 0 and 16 mean 16 * 256 = 4096.
    // The promised length is 18 + 4096 * 4096 * 4 = 67108882 bytes.
    header.resize(18);
    header[12] = 0;
    header[13] = 16;
    header[14] = 0;
    header[15] = 16;
    TempFile file("assets_test_short.tga", header.data(), header.size());
    // Emptied so that the message left by the oversized picture cannot be mistaken for this one.
    problem.clear();
    EXPECT_EQ(loadTexture(file.path(), &problem), 0u);
    EXPECT_EQ(problem, "is truncated (18 of 67108882 bytes)");

    // A stale error of some earlier call is not taken for the upload's.
    glEnable(0xFFFF);
    // The invalid enable above sets an error that GL keeps until glGetError reads it. The upload
    // has to clear such leftovers first, or it would refuse a good picture.
    DibImage small;
    ASSERT_TRUE(small.create(4, 4));
    const GLuint texture = createTexture(small, "small", &problem);
    EXPECT_NE(texture, 0u) << problem;
    glDeleteTextures(1, &texture);
}

// Files as an editor leaves them: held open while the demo reads, held by a
// program that shares nothing, too large. Every case ends in bytes or in a reason, never in
// an exception.
TEST(ContentFileReading, EditorsHandlesSizesAndShortReads)
{
    const std::string text = "[vert]\nvoid main() {}\n[frag]\nvoid main() {}\n";
    TempFile file("assets_test_held.glsl", text);
    // Windows lets two handles coexist only if each one's share mode allows the other's access.
    // The reader therefore has to share writing for the second row and deletion for the third,
    // while nothing it offers helps against the last row, which shares nothing.
    const struct {
        const char* what;
        DWORD access;  // of the other program's handle (0: none held)
        DWORD share;
        FileReadResult result;
        const char* problem;
    } cases[] = {
        {"no other handle", 0, 0, FILE_READ_OK, ""},
        {"an editor holding it open for writing", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
         FILE_READ_OK, ""},
        {"an editor that saves by deleting and renaming", GENERIC_READ | DELETE,
         FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, FILE_READ_OK, ""},
        {"a program holding it for itself", GENERIC_READ | GENERIC_WRITE, 0, FILE_READ_FAILED,
         "is held open by another program that does not let it be read"},
    };
    for (const auto& c : cases) {
        HANDLE other = INVALID_HANDLE_VALUE;
        if (c.access) {
            other = CreateFileA(file.path(), c.access, c.share, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
            ASSERT_NE(other, INVALID_HANDLE_VALUE) << c.what;
        }
        // Holds old text so that a failed read is seen to empty it, and not to leave earlier
        // contents behind.
        std::string bytes = "stale";
        std::string problem;
        EXPECT_EQ(readFileBytes(file.path(), PROGRAM_FILE_LIMIT, "a program file", bytes, problem), c.result) << c.what;
        // Compares only as many characters as the table gives, so the message may go on after
        // them.
        EXPECT_EQ(problem.substr(0, std::string(c.problem).size()), c.problem) << c.what;
        EXPECT_EQ(bytes, c.result == FILE_READ_OK ? text : "") << c.what;
        // The program reader says the same, with the file's name.
        ShaderFile shader;
        EXPECT_EQ(readShaderFile(file.path(), shader, problem), c.result == FILE_READ_OK) << c.what;
        if (c.result != FILE_READ_OK) {
            // Position 0 means that the message opens with the file's name, followed by the same
            // reason as before.
            EXPECT_EQ(problem.find(std::string("assets_test_held.glsl ") + c.problem), 0u) << problem;
        }
        // Closed within the pass, because a leftover handle would affect the next row and keep the
        // file from being deleted at the end.
        if (other != INVALID_HANDLE_VALUE)
            CloseHandle(other);
    }

    std::string bytes;
    std::string problem;
    // A file that does not exist has its own result, apart from FILE_READ_FAILED for one that
    // exists but cannot be read.
    EXPECT_EQ(readFileBytes("assets_test_no_such_file.glsl", PROGRAM_FILE_LIMIT, "a program file", bytes, problem),
              FILE_READ_MISSING);

    // One byte over the limit: refused before it is read (the file is sparse: made, not written).
    HANDLE large = CreateFileA("assets_test_large.glsl", GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(large, INVALID_HANDLE_VALUE);
    LARGE_INTEGER end;
    // The limit is 1048576 bytes, so this makes 1048577. Moving the pointer there and setting the
    // end of file gives the length without writing any data.
    end.QuadPart = static_cast<LONGLONG>(PROGRAM_FILE_LIMIT + 1);
    SetFilePointerEx(large, end, nullptr, FILE_BEGIN);
    SetEndOfFile(large);
    // Opened with a share mode of 0, so it must be closed first, or the reads below would fail for
    // sharing and not for size.
    CloseHandle(large);
    ShaderFile shader;
    EXPECT_FALSE(readShaderFile("assets_test_large.glsl", shader, problem));
    EXPECT_EQ(problem, "assets_test_large.glsl is 1048577 bytes, larger than the 1 MB a program file may be.");
    std::string infoLog;
    // The program loader must pass the reader's message on unchanged. This test opens no window,
    // so the refusal has to come before any GL work.
    EXPECT_EQ(loadShaderProgram("assets_test_large.glsl", infoLog), 0u);
    EXPECT_EQ(infoLog, problem);
    // Not a TempFile, so it has to be removed by hand.
    DeleteFileA("assets_test_large.glsl");
}

// Pictures read the same way: one an editor holds open still loads; an empty
// file and a picture without pixels say so.
TEST(ContentFileReading, PicturesHeldEmptyOrWithoutPixels)
{
    const Bytes tga = tgaFile();
    TempFile file("assets_test_held.tga", tga.data(), tga.size());
    HANDLE editor = CreateFileA(file.path(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(editor, INVALID_HANDLE_VALUE);
    DibImage image;
    std::string problem;
    // Starts as true so that a successful load has to clear it.
    bool unread = true;
    EXPECT_TRUE(image.load(file.path(), &problem, &unread)) << problem;
    EXPECT_FALSE(unread);
    EXPECT_EQ(image.width, 2);
    CloseHandle(editor);

    Bytes empty = tga;
    // Cuts the file down to its header and then clears the four size bytes, leaving a well-formed
    // header for a picture of 0 x 0 pixels.
    empty.resize(18);
    for (int at : {12, 13, 14, 15})
        empty[at] = 0;
    TempFile zero("assets_test_zero.tga", empty.data(), empty.size());
    TempFile nothing("assets_test_empty.tga", "");
    TempFile nothingJpeg("assets_test_empty.jpg", "");
    const struct {
        const char* path;
        const char* problem;
        // True only where the file could not be opened. A file that was read and then refused for
        // its contents gives false, so a caller can tell the two apart.
        bool unread;
    } cases[] = {
        {zero.path(), "is 0 x 0 pixels: a picture needs at least one", false},
        {nothing.path(), "is empty", false},
        {nothingJpeg.path(), "is empty", false},
        {"assets_test_no_such_picture.jpg", "cannot be opened", true},
    };
    // The image, message and flag are reused from case to case, so each load must overwrite what
    // the one before it left.
    for (const auto& c : cases) {
        EXPECT_FALSE(image.load(c.path, &problem, &unread)) << c.path;
        EXPECT_EQ(problem, c.problem) << c.path;
        EXPECT_EQ(unread, c.unread) << c.path;
    }
}

}  // namespace
