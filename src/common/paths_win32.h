// The wide Win32 calls behind the core's UTF-8 names: paths of any length
// and any letters, and message boxes that show the real name.
#pragma once

#include <string>

// path (UTF-8, as the core builds it) for CreateFileW and the other wide
// calls: as it is while its full path fits the plain calls, otherwise its
// full path in the extended-length form.
std::wstring win32Path(const std::string& path);
// The exe's own path and the working folder, of any length; "" when Win32
// cannot tell.
std::string exePath();
std::string currentFolder();
// MessageBoxW with UTF-8 text and caption; flags are MB_... values.
void showMessageBox(const std::string& text, const std::string& caption, unsigned int flags);
