# One settings target every project target links: language level and warnings.
add_library(cq_settings INTERFACE)
target_compile_features(cq_settings INTERFACE cxx_std_20)
target_compile_options(cq_settings INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow
  $<$<CONFIG:Release>:-O2>)
target_compile_definitions(cq_settings INTERFACE QT_NO_FOREACH QT_NO_KEYWORDS)

# CQ_SANITIZE: every project target is built and linked with AddressSanitizer
# and UndefinedBehaviorSanitizer; undefined behaviour stops the program.
if(CQ_SANITIZE)
  target_compile_options(cq_settings INTERFACE
    -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  target_link_options(cq_settings INTERFACE -fsanitize=address,undefined)
endif()

# A release build (the one the Debian package is made from) is hardened as
# every Debian package is: the flags come from dpkg-buildflags, every
# hardening feature on unless DEB_BUILD_MAINT_OPTIONS says otherwise (stack
# protector, _FORTIFY_SOURCE, relro, immediate binding, PIE), with
# control-flow and stack-clash protection, which Debian 12's dpkg does not
# add yet. Without dpkg-buildflags the same set is written out here.
# (A Windows build keeps the MinGW-w64 linker's own defaults: address-space
# randomisation and no-execute data are on there already.)
if(CMAKE_BUILD_TYPE STREQUAL "Release" AND NOT CQ_SANITIZE AND NOT WIN32)
  find_program(CQ_DPKG_BUILDFLAGS dpkg-buildflags)
  if(CQ_DPKG_BUILDFLAGS)
    if(NOT DEFINED ENV{DEB_BUILD_MAINT_OPTIONS})
      set(ENV{DEB_BUILD_MAINT_OPTIONS} "hardening=+all")
    endif()
    foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
      execute_process(COMMAND ${CQ_DPKG_BUILDFLAGS} --get ${kind} WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
        OUTPUT_VARIABLE cq_${kind} OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    endforeach()
  else()
    set(cq_CPPFLAGS "-D_FORTIFY_SOURCE=2")
    set(cq_CXXFLAGS "-O2 -fstack-protector-strong -Wformat -Werror=format-security")
    set(cq_LDFLAGS "-Wl,-z,relro -Wl,-z,now")
  endif()
  string(APPEND CMAKE_CXX_FLAGS " ${cq_CPPFLAGS} ${cq_CXXFLAGS} -fcf-protection -fstack-clash-protection")
  string(APPEND CMAKE_EXE_LINKER_FLAGS " ${cq_LDFLAGS}")
  string(APPEND CMAKE_SHARED_LINKER_FLAGS " ${cq_LDFLAGS}")
  include(CheckPIESupported)
  check_pie_supported()
  set(CMAKE_POSITION_INDEPENDENT_CODE ON)
endif()

# CQ_WINDOWS_ICON (Windows builds): an .ico file the programs carry as their
# icon, which Explorer, the Start menu and the shortcuts show.
set(CQ_WINDOWS_ICON "" CACHE FILEPATH "Icon of the Windows programs (.ico)")
if(WIN32)
  enable_language(RC)
endif()
function(cq_windows_icon target)
  if(WIN32 AND CQ_WINDOWS_ICON)
    set(rc ${CMAKE_CURRENT_BINARY_DIR}/${target}-icon.rc)
    file(WRITE ${rc} "1 ICON \"${CQ_WINDOWS_ICON}\"\n")
    target_sources(${target} PRIVATE ${rc})
  endif()
endfunction()
