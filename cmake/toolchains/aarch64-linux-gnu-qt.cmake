# 64-bit ARM Linux with the Qt view: the toolchain of aarch64-linux-gnu.cmake
# plus Debian's arm64 packages of Qt and all they depend on, unpacked (not
# installed) into the folder TAVOLIN_ARM64_PACKAGES; scripts/deb-arm64 makes
# it. Qt's build tools (moc, rcc) are those of the build host.
include(${CMAKE_CURRENT_LIST_DIR}/aarch64-linux-gnu.cmake)
set(TAVOLIN_ARM64_PACKAGES "" CACHE PATH "Debian's arm64 packages of Qt, unpacked")
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES TAVOLIN_ARM64_PACKAGES)
list(APPEND CMAKE_FIND_ROOT_PATH ${TAVOLIN_ARM64_PACKAGES})
set(QT_HOST_PATH /usr)
set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake)
# The libraries that Qt's libraries need are found there when linking; the
# folder holds a whole arm64 C library too, so the programs run with it as
# qemu's root. Qt looks for its plugins by a path that qemu does not lead into
# that root: it is given.
set(CMAKE_EXE_LINKER_FLAGS_INIT
    "-Wl,-rpath-link,${TAVOLIN_ARM64_PACKAGES}/usr/lib/${triple} -Wl,-rpath-link,${TAVOLIN_ARM64_PACKAGES}/lib/${triple}")
set(CMAKE_CROSSCOMPILING_EMULATOR
    env;QT_PLUGIN_PATH=${TAVOLIN_ARM64_PACKAGES}/usr/lib/${triple}/qt6/plugins;
    qemu-aarch64;-L;${TAVOLIN_ARM64_PACKAGES})
