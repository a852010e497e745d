#include "assets/content_checks.h"

std::string stageMarkerProblem(bool hasVertex, bool hasFragment)
{
    if (hasVertex || hasFragment)
        return std::string();
    return "has no [vert] or [frag] section";
}

std::string textureSizeProblem(int width, int height, int maxTextureSize)
{
    if (width <= maxTextureSize && height <= maxTextureSize)
        return std::string();
    return "is " + std::to_string(width) + " x " + std::to_string(height) +
           " pixels, larger than the driver's largest texture (" + std::to_string(maxTextureSize) + ")";
}

std::string truncationProblem(std::size_t fileSize, std::size_t expectedSize)
{
    if (fileSize >= expectedSize)
        return std::string();
    return "is truncated (" + std::to_string(fileSize) + " of " + std::to_string(expectedSize) + " bytes)";
}
