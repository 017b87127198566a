#pragma once
// How the program's output reaches the user's terminal, which each system
// handles its own way: ConsolePosix.cpp here, ConsoleWindows.cpp on Windows.
// Called once, first thing; the output is UTF-8 bytes everywhere, and
// --porcelain output is the same bytes on every system.

namespace cq::cli {

void PrepareConsole();

} // namespace cq::cli
