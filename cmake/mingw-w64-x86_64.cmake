# Cross-compiling for 64-bit Windows with Debian's mingw-w64 (posix threads, so that
# std::thread and std::mutex work). SK42_WINDOWS_PREFIX is the prefix that
# scripts/windows-deps.sh fills with Qt, PROJ and the other libraries.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

list(APPEND CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
if(DEFINED SK42_WINDOWS_PREFIX)
  list(APPEND CMAKE_FIND_ROOT_PATH ${SK42_WINDOWS_PREFIX})
  list(APPEND CMAKE_PREFIX_PATH ${SK42_WINDOWS_PREFIX})
endif()
# Libraries, headers and CMake packages only from the Windows roots; programs (the
# host's moc, uic, sqlite3) from the host.
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# The host's pkg-config files describe Linux libraries; the prefix's describe its own
# (libxlsxwriter's xlsxwriter.pc, found under the same name as on Linux).
set(ENV{PKG_CONFIG_PATH} "")
if(DEFINED SK42_WINDOWS_PREFIX)
  set(ENV{PKG_CONFIG_LIBDIR} "${SK42_WINDOWS_PREFIX}/lib/pkgconfig")
else()
  set(ENV{PKG_CONFIG_LIBDIR} "")
endif()
