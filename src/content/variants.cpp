// The program variants' defines and words, the heat scale and a program's constants.
#include "content/variants.h"

#include "content/techniques.h"

#include <cctype>
#include <cstddef>
#include <cstdlib>

namespace {
// Both tables are indexed by the view number, so their entries must stay in the same order as each
// other and as the views. The empty first entry belongs to the lit picture.
const char* const VIEW_DEFINES[VIEW_COUNT] = {"", "VIEW_HEIGHT", "VIEW_NORMAL", "VIEW_READS", "VIEW_SHADOW"};
const char* const VIEW_NAMES[VIEW_COUNT] = {"", "Height the technique found",
                                            "Normal in tangent space (x, y, z as red, green, blue)",
                                            "Height-map reads per pixel", "Self-shadow (white: unshadowed)"};
} // namespace

// Undoes programVariant: the remainder by TECHNIQUE_COUNT is the technique, the quotient the view.
// The technique's defines come first, then at most one view define; an out-of-range view adds
// none.
std::string variantLines(int variant)
{
    std::string lines = techniqueOf(variant % TECHNIQUE_COUNT).defines;
    const int view = variant / TECHNIQUE_COUNT;
    if (view > VIEW_LIT && view < VIEW_COUNT)
        lines += std::string("#define ") + VIEW_DEFINES[view] + "\n";
    return lines;
}

std::string variantName(int variant)
{
    std::string name = techniqueOf(variant % TECHNIQUE_COUNT).name;
    const int view = variant / TECHNIQUE_COUNT;
    if (view > VIEW_LIT && view < VIEW_COUNT)
        name += std::string(", ") + VIEW_NAMES[view];
    return name;
}

const char* viewName(int view)
{
    return view >= 0 && view < VIEW_COUNT ? VIEW_NAMES[view] : "";
}

void heatColour(float t, float rgb[3])
{
    static const float STOPS[5][3] = {{0.0f, 0.0f, 0.35f}, {0.0f, 0.45f, 1.0f}, {0.0f, 0.85f, 0.2f},
                                      {1.0f, 0.9f, 0.0f}, {1.0f, 0.0f, 0.0f}};
    const float x = (t < 0.0f ? 0.0f : t > 1.0f ? 1.0f : t) * 4.0f;
    // At t = 1, x is 4; keeping low at 3 makes f 1, which gives the last stop without reading past
    // it. For t = 0.6, x is 2.4, so the colour lies 0.4 of the way from green to yellow.
    const int low = x >= 4.0f ? 3 : static_cast<int>(x);
    const float f = x - static_cast<float>(low);
    for (int c = 0; c < 3; ++c)
        rgb[c] = STOPS[low][c] + (STOPS[low + 1][c] - STOPS[low][c]) * f;
}

float programConstant(const std::string& text, const char* name, float fallback)
{
    const std::string pattern = std::string("const float ") + name;
    for (std::size_t at = text.find(pattern); at != std::string::npos; at = text.find(pattern, at + 1)) {
        // A longer name that merely begins with this one is passed over, and the search resumes
        // one character further on.
        std::size_t p = at + pattern.size();
        // The whole name: the next character ends it.
        if (p < text.size() && (std::isalnum(static_cast<unsigned char>(text[p])) || text[p] == '_'))
            continue;
        p = text.find_first_not_of(" \t", p);
        if (p == std::string::npos || text[p] != '=')
            continue;
        const char* start = text.c_str() + p + 1;
        char* end = nullptr;
        const float value = std::strtof(start, &end);
        // strtof stops at the first character that cannot belong to the number, so "0.5;" gives
        // 0.5. If it consumed nothing, a later match is tried before the fallback.
        if (end != start)
            return value;
    }
    return fallback;
}
