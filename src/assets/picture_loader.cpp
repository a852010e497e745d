#include "assets/picture_loader.h"

#include <system_error>

PictureLoader::PictureLoader(const std::vector<std::string>& paths)
    : paths(paths), images(paths.size()), decoded(false)
{
    try {
        worker = std::thread(&PictureLoader::decodeAll, this);
    } catch (const std::system_error&) {
        // No thread: take decodes on the caller's thread.
    }
}

PictureLoader::~PictureLoader()
{
    if (worker.joinable())
        worker.join();
}

void PictureLoader::decodeAll()
{
    for (std::size_t i = 0; i < paths.size(); ++i) {
        std::unique_ptr<DibImage> image(new DibImage);
        if (image->load(paths[i].c_str()))
            images[i] = std::move(image);
    }
}

void PictureLoader::wait()
{
    if (worker.joinable())
        worker.join();
    else if (!decoded)
        decodeAll();
    decoded = true;
}

DibImage* PictureLoader::take(const char* path)
{
    wait();
    for (std::size_t i = 0; i < paths.size(); ++i)
        if (paths[i] == path)
            return images[i].get();
    return nullptr;
}
