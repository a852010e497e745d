// Fatal stops for conditions that input cannot cause (a missing OpenGL entry
// point, a character outside the font's range). Unlike assert, the check
// holds in every build: the program reports the failed expression and stops,
// so nothing is ever called through a null pointer.
#pragma once

// Reports "expression" failing in "module" at "line", then ends the process.
[[noreturn]] void assertionFailed(const char* expression, const char* module, int line);

// Optional platform reporter (a message box on Windows), called before the stop.
using FatalReporter = void (*)(const char* message);
void setFatalReporter(FatalReporter reporter);

#define ORVALA_ASSERT(expression, module) \
    ((expression) ? (void)0 : assertionFailed(#expression, module, __LINE__))
