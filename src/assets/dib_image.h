// A 32-bit top-down image that is also a GDI DIB section selected into its own
// memory device context: GDI can draw into it and its bytes can be read as
// pixels (blue, green, red, alpha; width * 4 bytes per row).
#pragma once

#include <windows.h>

#include <string>

class DibImage {
public:
    DibImage();
    ~DibImage();
    DibImage(const DibImage&) = delete;
    DibImage& operator=(const DibImage&) = delete;

    // Makes a new width x height bitmap, releasing what the image held.
    bool create(int width, int height);
    // Releases the DC and the bitmap and zeroes every field; safe to repeat.
    void destroy();
    // Replaces the contents with the file's picture: names containing ".TGA"
    // or ".tga" are read as TGA files, all others by the OLE picture decoder.
    // The file is read whole first (shared with editors that hold it, at most
    // PICTURE_FILE_LIMIT bytes). On failure problem, when given, says what is
    // wrong ("is truncated ..."), and unread whether the file's bytes could
    // not be read at all (missing, held, too large, read only in part), so
    // that a later look may go better.
    bool load(const char* filename, std::string* problem = nullptr, bool* unread = nullptr);

    void selectBitmap();
    void deselectBitmap();

    // One luminance byte per pixel into destination (width * height bytes).
    void copyToLuminance(unsigned char* destination) const;
    // Reverses the order of the rows in place.
    void flipVertical();

    HDC dc;
    HBITMAP bitmap;
    int width;
    int height;
    int pitch;
    BITMAPINFO info;
    HGDIOBJ oldBitmap;
    unsigned char* bits;

private:
    // Decode the file's bytes.
    bool loadTarga(const std::string& file, std::string& problem);
    bool loadPicture(const std::string& file, std::string& problem);
};
