# How everything is compiled and linked.

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)

add_compile_options(-Wall -Wextra -Werror -Wno-missing-field-initializers)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # g++ 12 raises these inside the standard library for sound code.
    add_compile_options(-Wno-restrict -Wno-maybe-uninitialized -Wno-array-bounds -Wno-stringop-overflow
                        -Wno-stringop-overread)
endif()
# One seed and one script give one result, on every processor.
add_compile_options(-ffp-contract=off)
add_link_options(-fuse-ld=mold -Wl,--as-needed)
# Each of the fifty test programs holds most of the game: their debug sections are kept compressed.
add_link_options(-Wl,--compress-debug-sections=zlib)

if(GRUMM_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
endif()

# The fuzzers need a compiler with libFuzzer. All is then built for coverage, and tests/fuzz adds the fuzzers.
option(GRUMM_FUZZ "Build the fuzzers, with AddressSanitizer and UBSan" OFF)
if(GRUMM_FUZZ)
    include(CheckCXXSourceCompiles)
    set(CMAKE_REQUIRED_LINK_OPTIONS -fsanitize=fuzzer)
    check_cxx_source_compiles([[
        #include <cstddef>
        #include <cstdint>
        extern "C" int LLVMFuzzerTestOneInput(const uint8_t*, size_t) { return 0; }
    ]] GRUMM_HAS_LIBFUZZER)
    unset(CMAKE_REQUIRED_LINK_OPTIONS)
    if(NOT GRUMM_HAS_LIBFUZZER)
        message(FATAL_ERROR "GRUMM_FUZZ needs a compiler with libFuzzer, such as clang++-16")
    endif()
    add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
    # The warnings are held to g++'s judgement, in the other builds.
    add_compile_options(-Wno-error -Wno-unknown-warning-option)
endif()

find_program(CCACHE ccache)
if(CCACHE)
    # These settings let one checkout use what another compiled, precompiled header included. The headers' times stay
    # checked: in depend mode the headers are hashed after the compile, so without that check a header that a merge or
    # checkout rewrote meanwhile is stored as the new text with the object compiled from the old one, and every checkout
    # then links that object against a different layout of its classes.
    set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_BASEDIR=${CMAKE_SOURCE_DIR} CCACHE_NOHASHDIR=1 CCACHE_DEPEND=1
        CCACHE_SLOPPINESS=pch_defines,time_macros ${CCACHE})
endif()
