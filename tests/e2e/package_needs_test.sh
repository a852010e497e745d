# What the zip's exe asks of Windows, read from its imports: only DLLs that
# every 64-bit Windows brings, and README.txt names the oldest Windows that
# has every function it imports (and the version its header asks for); and
# the exe carries no symbols or debug sections.
source "$(dirname "$0")/lib.sh" "$@"

OBJDUMP=x86_64-w64-mingw32-objdump
command -v "$OBJDUMP" >/dev/null || fail "no $OBJDUMP (binutils-mingw-w64-x86-64)"
ZIP="$(dirname "$EXE")/orvala-demo-win64.zip"
[ -f "$ZIP" ] || fail "no $ZIP: the package_zip target (scripts/package) makes it"
rm -rf "$OUT/unpacked"
mkdir -p "$OUT/unpacked"
(cd "$OUT/unpacked" && cmake -E tar xf "$ZIP") || fail "cannot unpack $ZIP"
ZIP_EXE="$OUT/unpacked/orvala-demo-win64/orvala_demo.exe"
README="$OUT/unpacked/orvala-demo-win64/README.txt"

"$OBJDUMP" -p "$ZIP_EXE" >"$OUT/headers.txt" || fail "$OBJDUMP cannot read the exe"
# "DLL function" for every import, the DLL in lower case.
awk '/DLL Name:/ { dll = tolower($3); next }
     /^(The |PE File)/ { dll = "" }
     /^\t[0-9a-f]+\t/ && dll != "" && NF == 3 { print dll, $3 }' "$OUT/headers.txt" >"$OUT/imports.txt"
[ -s "$OUT/imports.txt" ] || fail "no imports read from the exe"
echo "imports: $(cut -d' ' -f1 "$OUT/imports.txt" | sort -u | tr '\n' ' ')($(wc -l <"$OUT/imports.txt") functions)"

# DLLs that 64-bit Windows XP already brings.
SYSTEM_DLLS=" advapi32.dll comctl32.dll comdlg32.dll gdi32.dll glu32.dll imm32.dll kernel32.dll msvcrt.dll "
SYSTEM_DLLS+="ole32.dll oleaut32.dll opengl32.dll shell32.dll shlwapi.dll user32.dll version.dll winmm.dll ws2_32.dll "
# Imports that came after 64-bit Windows XP (5.2), with the version that
# brought them: the runtime's threads and clocks, and what a Win32 program
# reaches for (DPI, composition, touch).
FLOOR_TABLE="
dwmapi.dll * 6.0
kernel32.dll GetTickCount64 6.0
kernel32.dll InitializeConditionVariable 6.0
kernel32.dll SleepConditionVariableCS 6.0
kernel32.dll SleepConditionVariableSRW 6.0
kernel32.dll WakeConditionVariable 6.0
kernel32.dll WakeAllConditionVariable 6.0
kernel32.dll InitializeSRWLock 6.0
kernel32.dll AcquireSRWLockExclusive 6.0
kernel32.dll AcquireSRWLockShared 6.0
kernel32.dll ReleaseSRWLockExclusive 6.0
kernel32.dll ReleaseSRWLockShared 6.0
kernel32.dll InitOnceExecuteOnce 6.0
kernel32.dll InitOnceBeginInitialize 6.0
kernel32.dll InitOnceComplete 6.0
kernel32.dll CreateEventExA 6.0
kernel32.dll CreateEventExW 6.0
kernel32.dll CreateMutexExW 6.0
kernel32.dll CreateSemaphoreExW 6.0
kernel32.dll CancelIoEx 6.0
kernel32.dll GetFileInformationByHandleEx 6.0
kernel32.dll GetFinalPathNameByHandleW 6.0
kernel32.dll CreateSymbolicLinkW 6.0
kernel32.dll GetLocaleInfoEx 6.0
kernel32.dll LCMapStringEx 6.0
kernel32.dll CompareStringEx 6.0
kernel32.dll GetUserDefaultLocaleName 6.0
kernel32.dll QueryFullProcessImageNameW 6.0
user32.dll SetProcessDPIAware 6.0
kernel32.dll TryAcquireSRWLockExclusive 6.1
kernel32.dll TryAcquireSRWLockShared 6.1
kernel32.dll GetActiveProcessorCount 6.1
kernel32.dll SetThreadGroupAffinity 6.1
kernel32.dll QueryUnbiasedInterruptTime 6.1
user32.dll RegisterTouchWindow 6.1
kernel32.dll GetSystemTimePreciseAsFileTime 6.2
kernel32.dll CreateFile2 6.2
kernel32.dll GetCurrentThreadStackLimits 6.2
kernel32.dll WaitOnAddress 6.2
kernel32.dll WakeByAddressSingle 6.2
kernel32.dll WakeByAddressAll 6.2
shcore.dll * 6.3
user32.dll GetDpiForWindow 10.0
user32.dll SetProcessDpiAwarenessContext 10.0
kernel32.dll SetThreadDescription 10.0
ucrtbase.dll * 10.0
"
version_name() {
    case "$1" in
    5.2) echo XP ;; 6.0) echo Vista ;; 6.1) echo 7 ;; 6.2) echo 8 ;; 6.3) echo 8.1 ;; 10.0) echo 10 ;;
    *) fail "no name for Windows $1" ;;
    esac
}
# Whether version A is above version B.
above() { awk -v a="$1" -v b="$2" 'BEGIN { split(a, x, "."); split(b, y, "."); exit !(x[1] > y[1] || (x[1] == y[1] && x[2] > y[2])) }'; }

FLOOR=5.2
REASONS=""
while read -r dll function; do
    case "$dll" in api-ms-win-*) fail "imports $function from $dll, an API set of later Windows" ;; esac
    needs="$(awk -v d="$dll" -v f="$function" '$1 == d && ($2 == f || $2 == "*") { print $3; exit }' <<<"$FLOOR_TABLE")"
    if [ -z "$needs" ]; then
        [[ "$SYSTEM_DLLS" == *" $dll "* ]] || fail "imports $function from $dll, which Windows does not bring"
        continue
    fi
    REASONS+="$function ($dll, Windows $(version_name "$needs")) "
    above "$needs" "$FLOOR" && FLOOR="$needs"
done <"$OUT/imports.txt"
SUBSYSTEM="$(awk '/MajorSubsystemVersion/ { major = $2 } /MinorSubsystemVersion/ { minor = $2 } END { print major "." minor }' "$OUT/headers.txt")"
case "$SUBSYSTEM" in 5.2 | 6.0 | 6.1 | 6.2 | 6.3 | 10.0) ;; 5.1 | 5.0) SUBSYSTEM=5.2 ;; *) fail "the exe's header asks for Windows $SUBSYSTEM" ;; esac
above "$SUBSYSTEM" "$FLOOR" && FLOOR="$SUBSYSTEM" && REASONS+="the header's subsystem version $SUBSYSTEM "
CLAIM="64-bit Windows $(version_name "$FLOOR") or later"
echo "oldest Windows: $(version_name "$FLOOR"), for ${REASONS:-nothing past 64-bit XP}"
grep -qF "$CLAIM" "$README" || fail "README.txt does not say '$CLAIM': $(grep -m1 -F '64-bit' "$README" | tr -d '\r')"

"$OBJDUMP" -h "$ZIP_EXE" >"$OUT/sections.txt"
debug="$(awk '$2 ~ /^\.debug/ { print $2 }' "$OUT/sections.txt" | tr '\n' ' ')"
[ -z "$debug" ] || fail "the zip's exe carries debug sections: $debug"
"$OBJDUMP" -t "$ZIP_EXE" | grep -q '^no symbols' || fail "the zip's exe carries a symbol table"
echo "the zip's exe: $(stat -c %s "$ZIP_EXE") bytes, no symbols or debug sections"
echo "PASS"
