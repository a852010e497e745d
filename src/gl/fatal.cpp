// The fatal stop: names the failed condition and ends the process.
#include "gl/fatal.h"

#include <cstdio>
#include <cstdlib>

namespace {
FatalReporter reporter = nullptr;
}

void setFatalReporter(FatalReporter r) { reporter = r; }

void assertionFailed(const char* expression, const char* module, int line)
{
    char message[512];
    std::snprintf(message, sizeof message, "Assertion failed!\n\nModule: %s, line %d\n\nExpression: %s",
                  module, line, expression);
    std::fprintf(stderr, "%s\n", message);
    std::fflush(stderr);
    if (reporter)
        reporter(message);
    std::abort();
}
