// UTF-8 names through the wide Win32 calls, with buffers that grow to fit.
#include "common/paths_win32.h"

#include "common/paths.h"

#include <windows.h>

#include <vector>

namespace {
// The longest path the extended-length form takes, with room for its zero.
const DWORD LONGEST_PATH = 32768;
} // namespace

std::wstring win32Path(const std::string& path)
{
    const std::wstring wide = utf16FromUtf8(path);
    // A relative name is resolved against the working folder, so its full
    // path decides whether the plain form reaches the file.
    std::vector<wchar_t> full(MAX_PATH);
    DWORD length = GetFullPathNameW(wide.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
    while (length >= full.size() && length <= LONGEST_PATH) {
        full.resize(length + 1);
        length = GetFullPathNameW(wide.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
    }
    if (length == 0 || length > LONGEST_PATH || length <= PLAIN_PATH_LIMIT)
        return wide;
    return extendedLengthPath(std::wstring(full.data(), length));
}

std::string exePath()
{
    // GetModuleFileNameW fills the buffer to its end when the path is cut.
    std::vector<wchar_t> module(MAX_PATH);
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, module.data(), static_cast<DWORD>(module.size()));
        if (length == 0)
            return std::string();
        if (length < module.size())
            return utf8FromUtf16(std::wstring(module.data(), length));
        if (module.size() >= LONGEST_PATH)
            return std::string();
        module.resize(module.size() * 2);
    }
}

std::string currentFolder()
{
    std::vector<wchar_t> folder(MAX_PATH);
    for (;;) {
        const DWORD length = GetCurrentDirectoryW(static_cast<DWORD>(folder.size()), folder.data());
        if (length == 0 || length > LONGEST_PATH)
            return std::string();
        if (length < folder.size())
            return utf8FromUtf16(std::wstring(folder.data(), length));
        folder.resize(length);  // the size asked for, its zero included
    }
}

void showMessageBox(const std::string& text, const std::string& caption, unsigned int flags)
{
    MessageBoxW(nullptr, utf16FromUtf8(text).c_str(), utf16FromUtf8(caption).c_str(), flags);
}
