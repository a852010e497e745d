// Writes every variant of each program file given, as the demo's splice
// hands it to the driver, to one file per stage:
//   variant_sources OUT_DIR FILE.glsl...   ->   OUT_DIR/FILE.V.vert, OUT_DIR/FILE.V.frag
// where V is the variant's number. Prints one line per written file:
// its path and the variant's name. Exits 1 when a file cannot be read.
#include "assets/shader_source.h"
#include "scene/content.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

namespace {
bool writeStage(const std::string& path, const std::string& text, std::size_t offset, int length,
                const std::string& lines)
{
    const char* stage = text.c_str() + offset;
    const std::size_t size = length < 0 ? std::strlen(stage) : std::size_t(length);
    const StageSplice splice = spliceStage(stage, size, lines);
    const std::string source = splicedSource(stage, size, splice);
    std::ofstream out(path, std::ios::binary);
    out.write(source.data(), static_cast<std::streamsize>(source.size()));
    return static_cast<bool>(out);
}
} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: variant_sources OUT_DIR FILE.glsl...\n");
        return 2;
    }
    const std::string out = argv[1];
    for (int arg = 2; arg < argc; ++arg) {
        std::ifstream in(argv[arg], std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const StageSpans spans = findStageSpans(text.data(), text.size());
        if (!in.good() && !in.eof()) {
            std::fprintf(stderr, "variant_sources: cannot read %s\n", argv[arg]);
            return 1;
        }
        if (!spans.hasVertex || !spans.hasFragment) {
            std::fprintf(stderr, "variant_sources: %s lacks a stage\n", argv[arg]);
            return 1;
        }
        std::string base = argv[arg];
        base = base.substr(base.find_last_of("/\\") + 1);
        base = base.substr(0, base.rfind('.'));
        for (int variant = 0; variant < VARIANT_COUNT; ++variant) {
            const std::string lines = variantLines(variant);
            const std::string stem = out + "/" + base + "." + std::to_string(variant);
            if (!writeStage(stem + ".vert", text, spans.vertexOffset, spans.vertexLength, lines) ||
                !writeStage(stem + ".frag", text, spans.fragmentOffset, spans.fragmentLength, lines)) {
                std::fprintf(stderr, "variant_sources: cannot write %s\n", stem.c_str());
                return 1;
            }
            std::printf("%s.vert %s\n%s.frag %s\n", stem.c_str(), variantName(variant).c_str(), stem.c_str(),
                        variantName(variant).c_str());
        }
    }
    return 0;
}
