/*
 * Checks the parsing of an OpenGL version string, the search of an extension list and the choice
 * of a multisample count, from plain values alone. The count search takes its driver as a
 * callback, so a lambda can answer in its place. The tables pair an input with its full expected
 * result, including inputs where nothing is found.
 */
#include "gl/gl_queries.h"
#include "gl/multisample_tries.h"

#include <gtest/gtest.h>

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
        // Zero is also the expected result for a text with no leading number, so that row holds
        // whether the parser writes zeros or writes nothing.
        int major = 0, minor = 0;
        parseGLVersion(c.text, major, minor);
        EXPECT_EQ(major, c.major) << c.text;
        EXPECT_EQ(minor, c.minor) << c.text;
        EXPECT_EQ(versionAtLeast(major, minor, 2, 0), c.reaches20) << c.text;
    }
}

TEST(Extensions, PlainSubstringMatch)
{
    const char* list = "GL_ARB_multitexture GL_EXT_texture_filter_anisotropic_v2 GL_EXT_bgra";
    EXPECT_TRUE(extensionListed("GL_EXT_texture_filter_anisotropic", list)); // prefix of a longer name
    EXPECT_TRUE(extensionListed("multitexture", list));                        // middle of a name
    EXPECT_TRUE(extensionListed("GL_EXT_bgra", list));
    EXPECT_FALSE(extensionListed("GL_ext_bgra", list)); // case-sensitive
    EXPECT_FALSE(extensionListed("GL_EXT_bgra", nullptr));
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
        // The format is 100 + samples so that a mix-up of the two numbers shows. With a best of 4,
        // counts 16 and 8 are refused and 4 gives format 104; with 0 all five tries fail and the
        // result is format 0 with 1 sample.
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
