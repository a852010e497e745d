// The driver's compile log of one stage, rewritten so that every position
// names the program file and its line. Platform-free.
#pragma once

#include <string>
#include <vector>

// Splits log into lines (line feeds, carriage returns and NUL bytes dropped,
// empty lines skipped) and rewrites the three common position forms:
//   Mesa           "0:7(11): error: ..."      -> "file:L: error: ..."
//   NVIDIA         "0(7) : error C1008: ..."  -> "file:L: error C1008: ..."
//   AMD and Intel  "ERROR: 0:7: ..."          -> "file:L: ERROR: ..."
// where L is the file's line: stageFirstLine (the line of the file on which
// the stage begins) plus the log's line minus 1. Other lines stay as they are.
std::vector<std::string> rewriteCompileLog(const std::string& log, const std::string& fileName,
                                           int stageFirstLine);
