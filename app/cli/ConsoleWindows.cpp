#include "Console.h"

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <io.h>
#include <windows.h>

namespace cq::cli {

namespace {
UINT consoleCodePage = 0;

void restoreCodePage()
{
    if (consoleCodePage != 0)
        ::SetConsoleOutputCP(consoleCodePage);
}

bool isConsole(DWORD which, DWORD* mode)
{
    const HANDLE handle = ::GetStdHandle(which);
    return handle != INVALID_HANDLE_VALUE && handle != nullptr && ::GetConsoleMode(handle, mode);
}
} // namespace

// The output stays UTF-8 bytes with "\n" line ends, whether it goes to a file,
// a pipe or the console (binary mode: no "\r" added, so a script reads the same
// bytes as on Linux). A console is told to show those bytes as UTF-8 (its code
// page, put back when the program ends) and to understand the escape codes the
// progress line uses.
void PrepareConsole()
{
    std::fflush(stdout);
    std::fflush(stderr);
    ::_setmode(::_fileno(stdout), _O_BINARY);
    ::_setmode(::_fileno(stderr), _O_BINARY);
    DWORD outMode = 0;
    DWORD errMode = 0;
    const bool outConsole = isConsole(STD_OUTPUT_HANDLE, &outMode);
    const bool errConsole = isConsole(STD_ERROR_HANDLE, &errMode);
    if (!outConsole && !errConsole)
        return;
    consoleCodePage = ::GetConsoleOutputCP();
    if (consoleCodePage != CP_UTF8 && ::SetConsoleOutputCP(CP_UTF8))
        std::atexit(restoreCodePage);
    else
        consoleCodePage = 0;
    if (errConsole)
        ::SetConsoleMode(::GetStdHandle(STD_ERROR_HANDLE), errMode | ENABLE_VIRTUAL_TERMINAL_PROCESSING);
    if (outConsole)
        ::SetConsoleMode(::GetStdHandle(STD_OUTPUT_HANDLE), outMode | ENABLE_VIRTUAL_TERMINAL_PROCESSING);
}

} // namespace cq::cli
