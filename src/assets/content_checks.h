// Checks on content files whose failure would otherwise pass unnoticed (a
// black cube and no word why), with the words that say what is wrong.
// Platform-free. Each returns an empty string when the content is fine.
#pragma once

#include <cstddef>
#include <string>

// A program file needs at least one stage marker.
std::string stageMarkerProblem(bool hasVertex, bool hasFragment);

// A picture must fit the driver's largest texture (GL_MAX_TEXTURE_SIZE).
std::string textureSizeProblem(int width, int height, int maxTextureSize);

// A TGA file must hold the bytes its header promises.
std::string truncationProblem(std::size_t fileSize, std::size_t expectedSize);
