# The three kinds of target: libraries, programs, and the precompiled header that both use.

file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/precompiled.cpp CONTENT "")
add_library(precompiled OBJECT ${CMAKE_BINARY_DIR}/precompiled.cpp)
target_precompile_headers(precompiled PRIVATE
    <algorithm> <any> <array> <cmath> <coroutine> <cstdint> <cstring> <deque> <functional> <limits> <map> <memory>
    <numeric> <optional> <ranges> <set> <span> <stdexcept> <string> <string_view> <unordered_map> <unordered_set>
    <utility> <variant> <vector> <fmt/format.h> <glm/glm.hpp> <glm/gtc/quaternion.hpp>)

function(use_house_settings target)
    target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/tools)
    target_precompile_headers(${target} REUSE_FROM precompiled)
    target_link_libraries(${target} PRIVATE lib::fmt)
endfunction()

# The .cpp files in and below the given folders.
function(glob_sources result)
    list(TRANSFORM ARGN APPEND /*.cpp)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${ARGN})
    set(${result} ${sources} PARENT_SCOPE)
endfunction()

# grumm_library(name FOLDERS ... [NEEDS libraries of ours] [USES system libraries])
# Takes the folders' sources that no earlier library took, but for a Main.cpp. Whoever links the library gets every
# object file of it, so that no class description is dropped for want of a caller.
function(grumm_library name)
    cmake_parse_arguments(PARSE_ARGV 1 ARG "" "" "FOLDERS;NEEDS;USES")
    glob_sources(sources ${ARG_FOLDERS})
    get_property(taken GLOBAL PROPERTY GRUMM_TAKEN_SOURCES)
    list(REMOVE_ITEM sources ${taken} "")
    list(FILTER sources EXCLUDE REGEX "/Main\\.cpp$")
    set_property(GLOBAL APPEND PROPERTY GRUMM_TAKEN_SOURCES ${sources})

    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE ${ARG_NEEDS})
    if(sources)
        add_library(${name}_objects OBJECT ${sources})
        use_house_settings(${name}_objects)
        target_link_libraries(${name}_objects PRIVATE ${ARG_USES})
        target_link_libraries(${name} INTERFACE $<TARGET_OBJECTS:${name}_objects>)
        foreach(library IN LISTS ARG_USES)
            target_link_libraries(${name} INTERFACE $<LINK_ONLY:${library}>)
        endforeach()
    endif()
endfunction()

# grumm_program(name SOURCES ... LINKS ...)
function(grumm_program name)
    cmake_parse_arguments(PARSE_ARGV 1 ARG "" "" "SOURCES;LINKS")
    add_executable(${name} ${ARG_SOURCES})
    use_house_settings(${name})
    target_link_libraries(${name} PRIVATE ${ARG_LINKS})
endfunction()
