# Cross-builds the Windows program (x86_64) on Linux with MinGW-w64:
#   cmake -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-mingw64.cmake ...
# The -posix compilers: their libstdc++ has std::thread and std::mutex (on winpthreads).
set(VX_MINGW_TRIPLE x86_64-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-common.cmake)
