// Picture files decoded on a worker thread while start-up goes on with other
// steps (the rendering context, the programs): the decoder is DibImage::load,
// which costs tens of milliseconds a picture. Only the worker touches the
// images until take has waited for it.
#pragma once

#include "assets/dib_image.h"

#include <memory>
#include <string>
#include <thread>
#include <vector>

class PictureLoader {
public:
    // Starts decoding the files; without a thread they are decoded by take.
    explicit PictureLoader(const std::vector<std::string>& paths);
    // Waits for the worker, if one runs.
    ~PictureLoader();
    PictureLoader(const PictureLoader&) = delete;
    PictureLoader& operator=(const PictureLoader&) = delete;

    // Waits for the decoding and returns the picture of path, or null when it
    // could not be read or was never asked for.
    DibImage* take(const char* path);

private:
    void decodeAll();
    void wait();

    std::vector<std::string> paths;
    std::vector<std::unique_ptr<DibImage>> images;  // null: not read
    std::thread worker;
    bool decoded;
};
