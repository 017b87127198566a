# Cross-compiling for 64-bit Windows with Debian's MinGW-w64 (the posix
# threads flavour, which std::thread and std::mutex need).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(CQ_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${CQ_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${CQ_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${CQ_MINGW_TRIPLE}-windres)
set(CMAKE_AR ${CQ_MINGW_TRIPLE}-gcc-ar-posix CACHE FILEPATH "")
set(CMAKE_RANLIB ${CQ_MINGW_TRIPLE}-gcc-ranlib-posix CACHE FILEPATH "")

# The MinGW-w64 headers and libraries, and whatever else the command line
# names (Qt for Windows and the other libraries built for it).
list(APPEND CMAKE_FIND_ROOT_PATH /usr/${CQ_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
