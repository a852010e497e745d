// The driver's compile and link logs of a program file, rewritten so that
// every position names the file and line where its text lies: the program
// file's, or the shared file's it includes. Platform-free.
#pragma once

#include "assets/shader_source.h"

#include <string>
#include <vector>

// The stage whose compile failed; STAGE_NONE for a failed link.
enum ShaderStage { STAGE_NONE = 0, STAGE_VERTEX = 1, STAGE_FRAGMENT = 2 };

// What building a program file gave: the program, or the failed step's log
// and where the compiled stages' lines lie in the file.
struct ProgramBuild {
    unsigned int program;  // 0 on failure
    std::string log;       // the failed compile's or link's log
    ShaderStage failedStage;
    StageMap vertexLines;
    StageMap fragmentLines;
};

// Splits log into lines (line feeds, carriage returns and NUL bytes dropped,
// empty lines skipped) and rewrites the three common position forms:
//   Mesa           "0:7(11): error: ..."      -> "file:L: error: ..."
//   NVIDIA         "0(7) : error C1008: ..."  -> "file:L: error C1008: ..."
//   AMD and Intel  "ERROR: 0:7: ..."          -> "file:L: ERROR: ..."
// where file and L are the file and line of the compiled source's line 7
// (placeOf): fileName, or the shared file's name for a line it gave.
// Other lines stay as they are.
std::vector<std::string> rewriteCompileLog(const std::string& log, const std::string& fileName,
                                           const StageMap& stage);

// A link log: positions under a "Vertex info" or "Fragment info" heading
// (NVIDIA's link logs) count in that stage's lines; positions elsewhere name
// no stage and stay as they are.
std::vector<std::string> rewriteLinkLog(const std::string& log, const std::string& fileName,
                                        const StageMap& vertex, const StageMap& fragment);

// The failed build's log rewritten: the failed stage's compile log, or the link log.
std::vector<std::string> rewriteBuildLog(const ProgramBuild& build, const std::string& fileName);

// The lines joined by line feeds, for the start-up error box.
std::string joinLines(const std::vector<std::string>& lines);
