// The fatal stop must hold in release builds too, where assert is gone.
#ifndef NDEBUG
#define NDEBUG
#endif
#include "gl/fatal.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {
void (*missingEntryPoint)() = nullptr;
// Only the parent process's count is compared; calls made inside a death test happen in its child
// process.
int calls = 0;
void reporter(const char*)
{
    ++calls;
    std::fputs("reported to the platform\n", stderr);
}
} // namespace

TEST(FatalStop, NamesTheFailedExpressionTellsThePlatformAndStops)
{
    EXPECT_DEATH(ORVALA_ASSERT(missingEntryPoint != 0, "opengl"),
                 "Module: opengl, line [0-9]+.*\n*.*Expression: missingEntryPoint != 0");
    // The block runs in a child process, so the reporter it installs never reaches the parent and
    // the next test still starts with calls at 0.
    EXPECT_DEATH(
        {
            setFatalReporter(reporter);
            ORVALA_ASSERT(missingEntryPoint != 0, "opengl");
        },
        "reported to the platform");
}

TEST(FatalStop, PassingCheckDoesNothing)
{
    setFatalReporter(reporter);
    int value = 1;
    ORVALA_ASSERT(value == 1, "opengl");
    EXPECT_EQ(calls, 0);
    setFatalReporter(nullptr);
}
