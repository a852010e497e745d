// A content file read whole, shared with editors, within a size limit.
#include "assets/file_bytes.h"

#include "assets/content_checks.h"
#include "common/paths_win32.h"

#include <windows.h>

#include <new>

namespace {
// The texts start with a verb because callers put the file's name in front of them.
std::string openProblem(DWORD error)
{
    switch (error) {
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
        return "is held open by another program that does not let it be read";
    case ERROR_ACCESS_DENIED:
        return "cannot be opened (access denied)";
    default:
        return "cannot be opened (error " + std::to_string(error) + ")";
    }
}
} // namespace

FileReadResult readFileBytes(const char* path, unsigned long long limit, const char* kind, std::string& bytes,
                             std::string& problem)
{
    bytes.clear();
    problem.clear();
    // An editor may hold the file open for writing, or save it by deleting
    // and renaming, while the demo reads it.
    const std::wstring name = win32Path(path);
    HANDLE file = CreateFileW(name.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        // Taken before any other call, which could overwrite the thread's last error.
        const DWORD error = GetLastError();
        // Told apart from other failures because callers treat it differently: readShaderFile
        // drops the message for a missing file but keeps it for one that could not be read.
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) {
            problem = "cannot be opened";
            return FILE_READ_MISSING;
        }
        problem = openProblem(error);
        return FILE_READ_FAILED;
    }
    LARGE_INTEGER size = {};
    if (!GetFileSizeEx(file, &size)) {
        CloseHandle(file);
        problem = "cannot be read (its size is unknown)";
        return FILE_READ_FAILED;
    }
    const unsigned long long expected = static_cast<unsigned long long>(size.QuadPart);
    // Checked before the allocation, so an oversized file costs no memory.
    problem = fileSizeProblem(expected, limit, kind);
    if (!problem.empty()) {
        CloseHandle(file);
        return FILE_READ_FAILED;
    }
    try {
        // Given its full length at once, so the reads below can write straight into the string.
        bytes.assign(static_cast<std::size_t>(expected), '\0');
    } catch (const std::bad_alloc&) {
        CloseHandle(file);
        problem = "does not fit in memory";
        return FILE_READ_FAILED;
    }
    const unsigned long long done = readInPieces(&bytes[0], expected, [file](char* at, unsigned long ask) {
        DWORD read = 0;
        // A failed read counts as 0 bytes, just like the end of the file. Either one ends the
        // loop, and the shortfall is reported below.
        return ReadFile(file, at, static_cast<DWORD>(ask), &read, nullptr) ? static_cast<unsigned long>(read) : 0ul;
    });
    CloseHandle(file);
    problem = shortReadProblem(done, expected);
    if (!problem.empty()) {
        // The string already has its full length, so after a short read its tail would be NULs
        // that a caller could take for content.
        bytes.clear();
        return FILE_READ_FAILED;
    }
    // An empty file also ends here, with bytes empty, so callers test for that themselves.
    return FILE_READ_OK;
}
