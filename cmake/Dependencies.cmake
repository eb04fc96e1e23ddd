# Every outside library the player uses, as imported targets (Debian 12 packages,
# installed by scripts/setup).
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(SDL2 CONFIG REQUIRED)
find_package(SDL2_mixer CONFIG REQUIRED)
find_package(SDL2_image CONFIG REQUIRED)
find_package(OpenGL REQUIRED)
find_package(GLEW REQUIRED)
find_package(pugixml CONFIG REQUIRED)
find_package(box2d CONFIG REQUIRED)
find_package(OpenSSL REQUIRED)
find_package(ZLIB REQUIRED)
find_package(nlohmann_json CONFIG REQUIRED)
pkg_check_modules(OIS REQUIRED IMPORTED_TARGET OIS)
pkg_check_modules(LIBZIP REQUIRED IMPORTED_TARGET libzip)
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)

find_path(MSGPACK_INCLUDE_DIR msgpack.hpp REQUIRED)
add_library(vq_msgpack INTERFACE)
target_include_directories(vq_msgpack SYSTEM INTERFACE ${MSGPACK_INCLUDE_DIR})
target_compile_definitions(vq_msgpack INTERFACE MSGPACK_NO_BOOST)

if(VQ_BUILD_TESTS)
  find_package(GTest REQUIRED)
  include(GoogleTest)
endif()
if(VQ_BUILD_BENCHMARKS)
  find_package(benchmark REQUIRED)
endif()

# Debian's /usr/bin/python3 carries the modules the test-data writer needs; another
# python3 may come first on PATH without them.
set(Python3_EXECUTABLE /usr/bin/python3 CACHE FILEPATH "Python with msgpack, cryptography and PIL")
