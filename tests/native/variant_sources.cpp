// Writes every variant of each program file given, as the demo's splice
// hands it to the driver (with the shared file it includes put in), to one file per stage, and rewrites a compiler's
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
std::string baseName(const std::string& path)
{
    return path.substr(path.find_last_of("/\\") + 1);
}

bool readBytes(const std::string& path, std::string& text)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "variant_sources: cannot read %s\n", path.c_str());
        return false;
    }
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

// A program file, and the shared file beside it that it includes, read and cut.
struct Program {
    std::string text;
    StageSpans spans;
    std::string sharedName;
    std::string shared;
    StageSpans sharedSpans = {};
};

bool readProgram(const char* path, Program& program)
{
    if (!readBytes(path, program.text))
        return false;
    program.spans = findStageSpans(program.text.data(), program.text.size());
    if (!program.spans.hasVertex || !program.spans.hasFragment) {
        std::fprintf(stderr, "variant_sources: %s lacks a stage\n", path);
        return false;
    }
    const IncludeRequest request = findIncludeRequest(program.text, program.spans, baseName(path));
    if (!request.problem.empty()) {
        std::fprintf(stderr, "variant_sources: %s %s\n", path, request.problem.c_str());
        return false;
    }
    program.sharedName = request.name;
    if (request.name.empty())
        return true;
    const std::string own = path;
    if (!readBytes(own.substr(0, own.size() - baseName(own).size()) + request.name, program.shared))
        return false;
    program.sharedSpans = findStageSpans(program.shared.data(), program.shared.size());
    const std::string problem = sharedFileProblem(request, program.shared, program.sharedSpans);
    if (!problem.empty()) {
        std::fprintf(stderr, "variant_sources: %s %s\n", path, problem.c_str());
        return false;
    }
    return true;
}

// A stage (vertex or fragment) with the variant's lines spliced in and the
// shared file's part put in, as the demo builds it, and where its lines lie.
std::string stageSource(const Program& program, bool vertex, int variant, StageMap& where)
{
    const std::size_t offset = vertex ? program.spans.vertexOffset : program.spans.fragmentOffset;
    const int length = vertex ? program.spans.vertexLength : program.spans.fragmentLength;
    const char* stage = program.text.c_str() + offset;
    const std::size_t size = length < 0 ? std::strlen(stage) : std::size_t(length);
    const SharedPart part = program.sharedName.empty() ? SharedPart{false, std::string_view(), 1}
                                                       : sharedPart(program.shared, program.sharedSpans, vertex);
    return composeStage(stage, size, lineOfOffset(program.text.c_str(), offset), variantLines(variant),
                        part.present ? &part : nullptr, program.sharedName, where);
}

int rewriteLog(const char* path, int variant, bool vertex)
{
    Program program;
    if (!readProgram(path, program))
        return 1;
    StageMap where;
    stageSource(program, vertex, variant, where);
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
        Program program;
        if (!readProgram(argv[arg], program))
            return 1;
        std::string base = baseName(argv[arg]);
        base = base.substr(0, base.rfind('.'));
        for (int variant = 0; variant < VARIANT_COUNT; ++variant) {
            const std::string stem = out + "/" + base + "." + std::to_string(variant);
            StageMap where;
            if (!writeFile(stem + ".vert", stageSource(program, true, variant, where)) ||
                !writeFile(stem + ".frag", stageSource(program, false, variant, where)))
                return 1;
            const std::string name = variantName(variant);
            std::printf("%s.vert %s\n%s.frag %s\n", stem.c_str(), name.c_str(), stem.c_str(), name.c_str());
        }
    }
    return 0;
}
