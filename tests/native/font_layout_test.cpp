#include "font/glyph_layout.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

TEST(FontRequest, HeightQualityAndFaceName)
{
    EXPECT_EQ(logFontHeight(10, 96), -13);
    EXPECT_EQ(logFontHeight(10, 120), -17);
    EXPECT_EQ(logFontHeight(10, 0), 0);  // no screen DC: the mapper's default size

    struct Version {
        int major, minor;
        unsigned char quality;
    };
    const Version versions[] = {{5, 0, 4}, {5, 1, 5}, {5, 2, 4}, {4, 10, 4}, {6, 0, 5}, {6, 1, 5}, {10, 0, 5}};
    for (const Version& v : versions)
        EXPECT_EQ(fontQualityFor(v.major, v.minor), v.quality) << v.major << "." << v.minor;

    char face[FACE_NAME_SIZE];
    std::memset(face, 'x', sizeof face);
    copyFaceName(face, "Arial");
    EXPECT_STREQ(face, "Arial");
    const std::string longest(31, 'a');
    copyFaceName(face, longest);
    EXPECT_EQ(face, longest);
    copyFaceName(face, std::string(32, 'a'));
    EXPECT_STREQ(face, "");
}

TEST(GlyphAtlas, SizeIsTheSmallestPowerOfTwoNotBelowTheTarget)
{
    const int cases[][2] = {{128, 128}, {160, 256}, {150, 256}, {96, 128}, {1, 1}, {257, 512}, {1024, 1024}};
    for (const auto& c : cases)
        EXPECT_EQ(atlasSize(c[0]), c[1]) << "target " << c[0];
}

TEST(GlyphAtlas, CellMetricsTruncate)
{
    // 94 glyphs of 7 and one of 6 make 664: the mean 6.99 truncates to 6.
    Glyph glyphs[GLYPH_COUNT] = {};
    for (Glyph& g : glyphs)
        g.advance = 7;
    glyphs[0].advance = 6;
    glyphs[50].advance = 13;
    glyphs[51].advance = 1;  // sum stays 664
    CellMetrics cells = measureCells(glyphs);
    EXPECT_EQ(cells.charMaxWidth, 13);
    EXPECT_EQ(cells.charAvgWidth, 6);
    EXPECT_EQ(cells.cellWidth, 16);

    glyphs[51].advance = 15;  // sum 678, as "Arial" measures here
    cells = measureCells(glyphs);
    EXPECT_EQ(cells.charMaxWidth, 15);
    EXPECT_EQ(cells.charAvgWidth, 7);
    EXPECT_EQ(cells.cellWidth, 18);
}

TEST(GlyphAtlas, TextureRectanglesAreAdvanceWideInTheirCells)
{
    Glyph glyphs[GLYPH_COUNT] = {};
    for (int i = 0; i < GLYPH_COUNT; ++i)
        glyphs[i].advance = 3 + i % 11;
    generateTexCoords(glyphs, 16, 15, 256, 256);

    const Glyph& space = glyphs[0];
    EXPECT_EQ(space.texCoords[0][0], 0.0f);
    EXPECT_EQ(space.texCoords[0][1], 0.0f);

    // The tilde: index 94, row 9, column 4.
    const Glyph& tilde = glyphs['~' - CHAR_FIRST];
    const float left = 64 / 256.0f, top = 135 / 256.0f, bottom = 150 / 256.0f;
    const float right = (64 + tilde.advance) / 256.0f;
    const float expected[4][2] = {{left, top}, {left, bottom}, {right, top}, {right, bottom}};
    for (int corner = 0; corner < 4; ++corner) {
        EXPECT_EQ(tilde.texCoords[corner][0], expected[corner][0]) << "corner " << corner;
        EXPECT_EQ(tilde.texCoords[corner][1], expected[corner][1]) << "corner " << corner;
    }

    // Right-hand pairs lie advance texels from the cell's left edge, whatever the
    // column, in a non-square atlas.
    generateTexCoords(glyphs, 16, 15, 256, 128);
    for (int i = 0; i < GLYPH_COUNT; ++i) {
        const int cellLeft = (i % 10) * 16;
        EXPECT_EQ(glyphs[i].texCoords[2][0], (cellLeft + glyphs[i].advance) / 256.0f) << i;
        EXPECT_EQ(glyphs[i].texCoords[3][1], ((i / 10) * 15 + 15) / 128.0f) << i;
    }
}

namespace {

struct Placed {
    int x, y;
    char c;
    bool operator==(const Placed& o) const { return x == o.x && y == o.y && c == o.c; }
};

std::ostream& operator<<(std::ostream& out, const Placed& p)
{
    return out << "'" << p.c << "' at (" << p.x << ", " << p.y << ")";
}

// Space 3, A 8, B 7, every other glyph 5; lines 15 apart.
std::vector<Placed> layout(const char* text)
{
    Glyph glyphs[GLYPH_COUNT] = {};
    for (Glyph& g : glyphs)
        g.advance = 5;
    glyphs[0].advance = 3;
    glyphs['A' - CHAR_FIRST].advance = 8;
    glyphs['B' - CHAR_FIRST].advance = 7;
    std::vector<Placed> placed;
    layoutText(text, glyphs, 15, [&](int x, int y, char c) { placed.push_back({x, y, c}); });
    return placed;
}

}  // namespace

TEST(TextLayout, PenWalk)
{
    struct Case {
        const char* text;
        std::vector<Placed> expected;
    };
    const Case cases[] = {
        {"AB", {{1, 1, 'A'}, {9, 1, 'B'}}},
        {"A\tB", {{1, 1, 'A'}, {1 + 8 + 4 * 3, 1, 'B'}}},
        {"A\r x", {{1, 1, 'A'}, {1, 16, 'x'}}},  // the space after a carriage return moves nothing
        {"A\n x", {{1, 1, 'A'}, {4, 16, 'x'}}},
        {"A\r\nx", {{1, 1, 'A'}, {1, 31, 'x'}}},  // two line breaks
        {"\n\rx", {{1, 31, 'x'}}},
        {"A\x7f x", {{1, 1, 'A'}, {12, 1, 'x'}}},  // skipped bytes do not move the pen
        {"A\xc8 x", {{1, 1, 'A'}, {12, 1, 'x'}}},
        {"A\f x", {{1, 1, 'A'}, {12, 1, 'x'}}},
        {"\r\x7f x", {{4, 16, 'x'}}},  // a skipped byte still ends the carriage return's hold
        {"\x01\x1f\xff~", {{1, 1, '~'}}},
        {"", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(layout(c.text), c.expected) << "text \"" << c.text << "\"";
}

namespace {

// Stands in for the GL buffer: map gives a buffer of one batch (or null), and
// every map, unmap and draw is recorded.
class BatchRecorder : public ::testing::Test {
protected:
    std::vector<GlyphVertex> buffer = std::vector<GlyphVertex>(4 * MAX_QUADS_PER_BATCH);
    int mapsLeftWithMemory = 1000;  // maps after this many give null
    int maps = 0;
    int unmaps = 0;
    std::vector<int> draws;
    GlyphBatch batch{this, map, unmap, draw};
    Glyph glyph = {6, {{0.25f, 0.5f}, {0.25f, 0.75f}, {0.5f, 0.5f}, {0.5f, 0.75f}}};
    const float yellow[4] = {1.0f, 1.0f, 0.0f, 1.0f};

    static BatchRecorder& self(void* owner) { return *static_cast<BatchRecorder*>(owner); }
    static void* map(void* owner)
    {
        BatchRecorder& r = self(owner);
        ++r.maps;
        return r.mapsLeftWithMemory-- > 0 ? r.buffer.data() : nullptr;
    }
    static void unmap(void* owner) { ++self(owner).unmaps; }
    static void draw(void* owner, int quadCount) { self(owner).draws.push_back(quadCount); }

    void addQuads(int count)
    {
        for (int i = 0; i < count; ++i)
            batch.addQuad(i, 100, 15, glyph, yellow);
    }
};

}  // namespace

TEST_F(BatchRecorder, QuadCornersRunCounterClockwiseOnTheScreen)
{
    batch.begin();
    batch.addQuad(10, 20, 15, glyph, yellow);
    const int pos[4][2] = {{10, 20}, {10, 35}, {16, 35}, {16, 20}};
    const int pair[4] = {0, 1, 3, 2};
    for (int v = 0; v < 4; ++v) {
        EXPECT_EQ(buffer[v].pos[0], pos[v][0]) << v;
        EXPECT_EQ(buffer[v].pos[1], pos[v][1]) << v;
        EXPECT_EQ(buffer[v].texCoord[0], glyph.texCoords[pair[v]][0]) << v;
        EXPECT_EQ(buffer[v].texCoord[1], glyph.texCoords[pair[v]][1]) << v;
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(buffer[v].color[i], yellow[i]);
    }
    EXPECT_EQ(batch.vertexCursor, buffer.data() + 4);
    batch.flush();
    EXPECT_EQ(draws, std::vector<int>{1});
    EXPECT_EQ(batch.vertexCursor, nullptr);
}

TEST_F(BatchRecorder, EmptyBatchMapsAndUnmapsButDrawsNothing)
{
    batch.begin();
    batch.flush();
    EXPECT_EQ(maps, 1);
    EXPECT_EQ(unmaps, 1);
    EXPECT_TRUE(draws.empty());
}

TEST_F(BatchRecorder, FullBatchIsDrawnAtItsLastQuad)
{
    batch.begin();
    addQuads(MAX_QUADS_PER_BATCH);
    EXPECT_EQ(draws, std::vector<int>{256});  // before end
    EXPECT_EQ(maps, 2);
    EXPECT_EQ(unmaps, 1);
    EXPECT_EQ(batch.quadCount, 0);
    batch.flush();
    EXPECT_EQ(draws, std::vector<int>{256});  // nothing left for end
    EXPECT_EQ(unmaps, 2);
}

TEST_F(BatchRecorder, QuadAfterAFullBatchStartsANewOneAtTheBufferStart)
{
    batch.begin();
    addQuads(MAX_QUADS_PER_BATCH + 1);
    EXPECT_EQ(draws, std::vector<int>{256});
    EXPECT_EQ(buffer[0].pos[0], 256);  // the 257th quad overwrote the first
    EXPECT_EQ(buffer[4].pos[0], 1);
    batch.flush();
    EXPECT_EQ(draws, (std::vector<int>{256, 1}));
    EXPECT_EQ(batch.quadCount, 1);  // kept until the next begin
}

TEST_F(BatchRecorder, WithoutAMappingCharactersAreDropped)
{
    mapsLeftWithMemory = 0;
    batch.begin();
    addQuads(300);  // a write through null would stop the sanitizers here
    EXPECT_EQ(batch.quadCount, 0);
    batch.flush();
    EXPECT_TRUE(draws.empty());
    EXPECT_EQ(unmaps, 0);  // nothing was mapped

    // A mapping lost after a full batch: the first batch is drawn, the rest dropped.
    mapsLeftWithMemory = 1;
    batch.begin();
    addQuads(300);
    batch.flush();
    EXPECT_EQ(draws, std::vector<int>{256});
    EXPECT_EQ(unmaps, 1);
}
