// Writes every variant of each program file given, as the demo's splice
// hands it to the driver, to one file per stage, and rewrites a compiler's
// log of one of them as the demo does:
//   variant_sources OUT_DIR FILE.glsl...       writes OUT_DIR/FILE.V.vert and
//                                              OUT_DIR/FILE.V.frag (V: the variant's
//                                              number), one line per file: path, variant's name
//   variant_sources --log FILE.glsl V vert|frag   reads that stage's log on
//                                              standard input, prints it rewritten
// Exits 1 when a file cannot be read or written.
#include "assets/shader_log.h"
#include "assets/shader_source.h"
#include "content/variants.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

namespace {
bool readProgram(const char* path, std::string& text, StageSpans& spans)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "variant_sources: cannot read %s\n", path);
        return false;
    }
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    spans = findStageSpans(text.data(), text.size());
    if (!spans.hasVertex || !spans.hasFragment) {
        std::fprintf(stderr, "variant_sources: %s lacks a stage\n", path);
        return false;
    }
    return true;
}

// The stage at offset (length as OpenGL reads it) with the variant's lines
// spliced in, and where its lines lie in the file.
std::string stageSource(const std::string& text, std::size_t offset, int length, int variant, StageLines& where)
{
    const char* stage = text.c_str() + offset;
    const std::size_t size = length < 0 ? std::strlen(stage) : std::size_t(length);
    const StageSplice splice = spliceStage(stage, size, variantLines(variant));
    where = stageLines(lineOfOffset(text.c_str(), offset), splice);
    return splicedSource(stage, size, splice);
}

std::string baseName(const std::string& path)
{
    return path.substr(path.find_last_of("/\\") + 1);
}

int rewriteLog(const char* path, int variant, bool vertex)
{
    std::string text;
    StageSpans spans;
    if (!readProgram(path, text, spans))
        return 1;
    StageLines where;
    if (vertex)
        stageSource(text, spans.vertexOffset, spans.vertexLength, variant, where);
    else
        stageSource(text, spans.fragmentOffset, spans.fragmentLength, variant, where);
    const std::string log((std::istreambuf_iterator<char>(std::cin)), std::istreambuf_iterator<char>());
    for (const std::string& line : rewriteCompileLog(log, baseName(path), where))
        std::printf("%s\n", line.c_str());
    return 0;
}

bool writeFile(const std::string& path, const std::string& source)
{
    std::ofstream out(path, std::ios::binary);
    out.write(source.data(), static_cast<std::streamsize>(source.size()));
    if (!out)
        std::fprintf(stderr, "variant_sources: cannot write %s\n", path.c_str());
    return static_cast<bool>(out);
}
} // namespace

int main(int argc, char** argv)
{
    if (argc == 5 && std::strcmp(argv[1], "--log") == 0)
        return rewriteLog(argv[2], std::atoi(argv[3]) % VARIANT_COUNT, std::strcmp(argv[4], "vert") == 0);
    if (argc < 3) {
        std::fprintf(stderr, "usage: variant_sources OUT_DIR FILE.glsl...\n"
                             "       variant_sources --log FILE.glsl VARIANT vert|frag <LOG\n");
        return 2;
    }
    const std::string out = argv[1];
    for (int arg = 2; arg < argc; ++arg) {
        std::string text;
        StageSpans spans;
        if (!readProgram(argv[arg], text, spans))
            return 1;
        std::string base = baseName(argv[arg]);
        base = base.substr(0, base.rfind('.'));
        for (int variant = 0; variant < VARIANT_COUNT; ++variant) {
            const std::string stem = out + "/" + base + "." + std::to_string(variant);
            StageLines where;
            if (!writeFile(stem + ".vert", stageSource(text, spans.vertexOffset, spans.vertexLength, variant, where)) ||
                !writeFile(stem + ".frag",
                           stageSource(text, spans.fragmentOffset, spans.fragmentLength, variant, where)))
                return 1;
            const std::string name = variantName(variant);
            std::printf("%s.vert %s\n%s.frag %s\n", stem.c_str(), name.c_str(), stem.c_str(), name.c_str());
        }
    }
    return 0;
}
