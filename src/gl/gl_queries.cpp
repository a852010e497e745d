// Version and extension strings compared.
#include "gl/gl_queries.h"

#include <cstdio>
#include <cstring>

// Interprets driver strings without calling GL: "3.3.0" scans to 3 and 3, and a null version
// leaves both numbers untouched.
void parseGLVersion(const char* version, int& major, int& minor)
{
    if (version)
        std::sscanf(version, "%d.%d", &major, &minor);
}

bool versionAtLeast(int major, int minor, int requiredMajor, int requiredMinor)
{
    // The minor number matters only when the majors are equal: 4.0 reaches 3.3.
    return major > requiredMajor || (major == requiredMajor && minor >= requiredMinor);
}

bool extensionListed(const char* name, const char* extensions)
{
    return name && extensions && std::strstr(extensions, name) != nullptr;
}
