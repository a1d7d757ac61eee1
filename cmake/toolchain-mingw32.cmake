# Cross-builds the Windows program for 32-bit (i686) bench PCs; see toolchain-mingw64.cmake.
set(VX_MINGW_TRIPLE i686-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-common.cmake)
