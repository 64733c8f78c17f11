# The system's libraries, each as a target named lib::<name>. packages.txt lists the packages that bring them.

find_package(PkgConfig REQUIRED)

function(system_library name)
    pkg_check_modules(${name} REQUIRED QUIET IMPORTED_TARGET GLOBAL ${ARGN})
    # These mean nothing to today's C library, but would make the precompiled header unusable.
    list(REMOVE_ITEM ${name}_CFLAGS_OTHER -pthread -D_REENTRANT)
    set_property(TARGET PkgConfig::${name} PROPERTY INTERFACE_COMPILE_OPTIONS ${${name}_CFLAGS_OTHER})
    add_library(lib::${name} ALIAS PkgConfig::${name})
endfunction()

system_library(benchmark benchmark)
system_library(curl libcurl)
system_library(egl egl)
system_library(fmt fmt)
system_library(gles glesv2)
system_library(gtest gmock gtest_main)
system_library(httplib cpp-httplib)
system_library(imgui imgui)
system_library(rsvg librsvg-2.0)
system_library(sdl sdl2)
system_library(sqlite sqlite3)
system_library(stb stb)
system_library(text freetype2 harfbuzz)
system_library(yaml yaml-cpp)
system_library(zip libzip)
system_library(zlib zlib)

find_library(TINYGLTF tinygltf REQUIRED)
add_library(lib::gltf INTERFACE IMPORTED GLOBAL)
target_link_libraries(lib::gltf INTERFACE ${TINYGLTF})
