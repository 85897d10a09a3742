# Every dependency is a Debian package; scripts/bootstrap.sh installs them.
set(CMAKE_AUTOMOC ON)
find_package(Qt6 6.4 REQUIRED COMPONENTS Core Gui Widgets Charts Svg Test)
find_package(PkgConfig REQUIRED)
# Crypto++ ships no CMake package on Debian; pkg-config knows it.
pkg_check_modules(CRYPTOPP REQUIRED IMPORTED_TARGET libcrypto++)
# The X11 connection of the kiosk mode's keyboard grab (libxcb1-dev, which Qt's xcb platform uses
# too); optional, so that builds for other platforms go on without it.
pkg_check_modules(XCB IMPORTED_TARGET xcb)
find_package(pugixml REQUIRED)
find_package(ZLIB REQUIRED)
find_package(BZip2 REQUIRED)
# The expression evaluator of the formula item types: a small, well-tested parser of arithmetic
# expressions with variables and user-chosen functions (Debian libmuparser-dev).
find_package(muparser REQUIRED)
if(VELDAN_BUILD_TESTS)
  find_package(GTest REQUIRED)
endif()
if(VELDAN_BUILD_BENCH)
  find_package(benchmark REQUIRED)
endif()
