/*
 * Checks how the text and numbers an OpenGL driver hands back are turned into decisions, using
 * literal strings and addresses, so no test here creates a context. A version string is parsed
 * into major and minor, and those two numbers together with an extension list decide whether an
 * optional feature is taken. Separate tests cover which looked-up addresses count as functions and
 * how a multisample pixel format is searched for. Most tests walk a table and print the row's
 * input on failure.
 */
#include "gl/gl_queries.h"
#include "gl/multisample_tries.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

TEST(GLVersion, ParsesLeadingMajorAndMinor)
{
    struct Case {
        const char* text;
        int major, minor;
        bool reaches20;
    } cases[] = {
        {"2.1.2 NVIDIA 190.00", 2, 1, true},
        {"2.0", 2, 0, true},
        {"1.5.0", 1, 5, false},
        {"3.3.0", 3, 3, true},
        {"4.5 (Compatibility Profile) Mesa 22.3.6", 4, 5, true},
        {"OpenGL ES 3.2", 0, 0, false},
    };
    for (const Case& c : cases) {
        // Both numbers start at 0 for each row, so the "OpenGL ES 3.2" row holds whether the
        // parser writes zeros or leaves its outputs alone.
        int major = 0, minor = 0;
        parseGLVersion(c.text, major, minor);
        EXPECT_EQ(major, c.major) << c.text;
        EXPECT_EQ(minor, c.minor) << c.text;
        EXPECT_EQ(versionAtLeast(major, minor, 2, 0), c.reaches20) << c.text;
    }
}

// This lookup accepts a hit in the middle of a name, so a true result does not prove that the
// driver lists exactly that extension; extensionNamed below is the strict form.
TEST(Extensions, PlainSubstringMatch)
{
    const char* list = "GL_ARB_multitexture GL_EXT_texture_filter_anisotropic_v2 GL_EXT_bgra";
    EXPECT_TRUE(extensionListed("GL_EXT_texture_filter_anisotropic", list)); // prefix of a longer name
    EXPECT_TRUE(extensionListed("multitexture", list));                        // middle of a name
    EXPECT_TRUE(extensionListed("GL_EXT_bgra", list));
    EXPECT_FALSE(extensionListed("GL_ext_bgra", list)); // case-sensitive
    EXPECT_FALSE(extensionListed("GL_EXT_bgra", nullptr));
}

TEST(Extensions, NamedOnlyAsAWholeName)
{
    // GL_ARB_sampler comes last on purpose: the search first meets it as the start of
    // GL_ARB_sampler_objects_v2 and must go on past that hit to find the whole name.
    const char* list = "GL_ARB_multitexture GL_ARB_sampler_objects_v2 GL_EXT_bgra GL_ARB_sampler";
    struct Case {
        const char* name;
        bool named;
    } cases[] = {
        {"GL_ARB_multitexture", true},     // first
        {"GL_EXT_bgra", true},             // middle
        {"GL_ARB_sampler", true},          // last, after a longer name that begins with it
        {"GL_ARB_sampler_objects", false}, // only the start of a longer name
        {"multitexture", false},           // only the end of a name
        {"GL_EXT_bgr", false},
        {"GL_ext_bgra", false},
        {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(extensionNamed(c.name, list), c.named) << c.name;
    EXPECT_FALSE(extensionNamed("GL_EXT_bgra", nullptr));
    EXPECT_FALSE(extensionNamed(nullptr, list));
}

// Sampler objects are core from 3.3 and offered before by their extension;
// swap control is a WGL extension in no version.
TEST(OptionalEntryPoints, TakenOnlyWhereTheVersionOrTheExtensionSaysSo)
{
    const GLFeature samplers = {"GL_ARB_sampler_objects", 3, 3};
    // Version 0.0 stands for "core in no version". Treated as an ordinary minimum it would be met
    // by every driver, yet the 4.5 row without the extension's name must still refuse.
    const GLFeature swapControl = {"WGL_EXT_swap_control", 0, 0};
    struct Case {
        const char* version;
        const char* extensions;
        bool samplers, swapControl;
    } cases[] = {
        {"3.3.0 NVIDIA 340.00", "", true, false},
        {"4.5 (Compatibility Profile) Mesa 22.3.6", "GL_ARB_sampler_objects WGL_EXT_swap_control", true, true},
        {"3.2.0", "GL_ARB_texture_lod GL_EXT_swap_control", false, false},
        {"2.1 Mesa 22.3.6", "GL_ARB_sampler_objects", true, false},
        {"2.0", "GL_ARB_sampler_objects_v2 WGL_EXT_swap_control_tear", false, false},
        {"2.0", nullptr, false, false},
        {"OpenGL ES 3.2", "", false, false}, // no leading number: 0.0
        {"10.0", "", true, false},
    };
    for (const Case& c : cases) {
        int major = 0, minor = 0;
        parseGLVersion(c.version, major, minor);
        EXPECT_EQ(featureOffered(samplers, major, minor, c.extensions), c.samplers) << c.version;
        EXPECT_EQ(featureOffered(swapControl, major, minor, c.extensions), c.swapControl) << c.version;
    }
}

TEST(OptionalEntryPoints, ValuesThatDriversGiveForNoFunctionAreNone)
{
    const std::intptr_t none[] = {0, 1, 2, 3, -1};
    // The refused values are 0 to 3 and -1 alone; -2 and 4, their nearest neighbours, must pass,
    // so a plain test for small or negative numbers would fail here.
    for (std::intptr_t address : none)
        EXPECT_FALSE(callableProcAddress(address)) << address;
    const std::intptr_t callable[] = {4, -2, 0x10000, 0x7a822f90};
    for (std::intptr_t address : callable)
        EXPECT_TRUE(callableProcAddress(address)) << address;
}

TEST(Multisample, TriesHalvingCountsUntilOneMatches)
{
    struct Case {
        int best; // highest count the stand-in driver offers; 0 for none
        std::vector<int> tries;
        MultisampleChoice choice;
    } cases[] = {
        {16, {16}, {116, 16}},
        {8, {16, 8}, {108, 8}},
        {4, {16, 8, 4}, {104, 4}},
        {1, {16, 8, 4, 2, 1}, {101, 1}},
        {0, {16, 8, 4, 2, 1}, {0, 1}},
    };
    for (const Case& c : cases) {
        std::vector<int> tries;
        const MultisampleChoice choice = chooseHighestSampleCount([&](int samples, int& format) {
            tries.push_back(samples);
            if (samples > c.best)
                return false;
            format = 100 + samples;
            return true;
        });
        EXPECT_EQ(tries, c.tries) << c.best;
        EXPECT_EQ(choice.pixelFormat, c.choice.pixelFormat) << c.best;
        EXPECT_EQ(choice.samples, c.choice.samples) << c.best;
    }
}
