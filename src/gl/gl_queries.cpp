// Version and extension strings compared, and the rule for optional entry points.
#include "gl/gl_queries.h"

#include <cstdio>
#include <cstring>

// Decides from plain numbers and strings what a context has, without calling OpenGL:
// featureOffered accepts a feature when versionAtLeast passes its core version or extensionNamed
// finds its extension.
void parseGLVersion(const char* version, int& major, int& minor)
{
    if (version)
        std::sscanf(version, "%d.%d", &major, &minor);
}

bool versionAtLeast(int major, int minor, int requiredMajor, int requiredMinor)
{
    return major > requiredMajor || (major == requiredMajor && minor >= requiredMinor);
}

bool extensionListed(const char* name, const char* extensions)
{
    return name && extensions && std::strstr(extensions, name) != nullptr;
}

bool extensionNamed(const char* name, const char* extensions)
{
    if (!name || !*name || !extensions)
        return false;
    const std::size_t length = std::strlen(name);
    for (const char* at = std::strstr(extensions, name); at; at = std::strstr(at + 1, name)) {
        // The start test comes first so that at[-1] is never read before the string. Searching on
        // from at + 1 lets a later "GL_foo" match after "GL_foo2" was rejected.
        const bool startsName = at == extensions || at[-1] == ' ';
        const bool endsName = at[length] == ' ' || at[length] == '\0';
        if (startsName && endsName)
            return true;
    }
    return false;
}

bool featureOffered(const GLFeature& feature, int major, int minor, const char* extensions)
{
    // coreMajor 0 has to skip the version test, since even an unread version of 0.0 would reach
    // 0.0.
    return (feature.coreMajor > 0 && versionAtLeast(major, minor, feature.coreMajor, feature.coreMinor)) ||
           extensionNamed(feature.extension, extensions);
}

bool callableProcAddress(std::intptr_t address)
{
    return address != 0 && address != 1 && address != 2 && address != 3 && address != -1;
}
