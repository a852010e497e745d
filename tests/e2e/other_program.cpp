// A second program on the demo's desktop, for the focus cases:
//   other_program box       shows a message box titled "Away", which takes
//                           the activation until it is dismissed
//   other_program activate  brings the demo's window to the foreground, as a
//                           task switcher or a taskbar button would
//   other_program counts    prints "handles H": the kernel handles the
//                           demo's process holds
// Exits with 1 when there is no demo window to activate or count.
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <vector>

// The kernel handles process id holds, from the system's list of handles
// (another process's own count reads 0 under Wine).
struct HandleEntry {
    ULONG ownerProcess;
    UCHAR objectType;
    UCHAR flags;
    USHORT value;
    PVOID object;
    ACCESS_MASK access;
};
struct HandleList {
    ULONG count;
    HandleEntry entries[1];
};
typedef LONG(WINAPI* QuerySystemInformation)(ULONG, PVOID, ULONG, PULONG);

unsigned long handleCount(DWORD id)
{
    const ULONG SYSTEM_HANDLE_INFORMATION = 16;
    auto query = reinterpret_cast<QuerySystemInformation>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("ntdll.dll"), "NtQuerySystemInformation")));
    std::vector<unsigned char> buffer(1 << 16);
    ULONG needed = 0;
    LONG status;
    while ((status = query(SYSTEM_HANDLE_INFORMATION, buffer.data(), static_cast<ULONG>(buffer.size()), &needed)) ==
           static_cast<LONG>(0xC0000004))  // STATUS_INFO_LENGTH_MISMATCH
        buffer.resize(buffer.size() * 2);
    if (status != 0)
        return 0;
    const HandleList* list = reinterpret_cast<const HandleList*>(buffer.data());
    unsigned long count = 0;
    for (ULONG i = 0; i < list->count; ++i)
        count += list->entries[i].ownerProcess == id;
    return count;
}

int main(int argc, char** argv)
{
    const char* action = argc > 1 ? argv[1] : "";
    if (std::strcmp(action, "box") == 0) {
        MessageBoxA(nullptr, "Another program has the focus.", "Away", MB_OK);
        return 0;
    }
    if (std::strcmp(action, "activate") == 0) {
        HWND window = FindWindowA("GLWindowClass", "Orvala Demo");
        return window && SetForegroundWindow(window) ? 0 : 1;
    }
    if (std::strcmp(action, "counts") == 0) {
        HWND window = FindWindowA("GLWindowClass", "Orvala Demo");
        DWORD id = 0;
        if (!window || !GetWindowThreadProcessId(window, &id))
            return 1;
        std::printf("handles %lu\n", handleCount(id));
        return 0;
    }
    return 2;
}
