# The libraries of the desktop build, made for the browser. The compiler's
# own sysroot has no place for the system's headers (adding /usr/include
# would pull in glibc's), so the header-only libraries are reached through a
# folder of links to just them, and the rest is compiled from source:
#   - glm, nlohmann-json, stb, tweeny, fmt, CLI11: the system's headers, by link;
#   - fmt in its header-only form;
#   - pugixml and SDL2 from Debian's source packages, unpacked (and SDL2 built)
#     under build/web-deps by scripts/install-web-deps.sh and build-web-sdl.sh;
#   - stb's implementations compiled once here.
set(ASHGROVE_WEB_DEPS "${CMAKE_SOURCE_DIR}/build/web-deps" CACHE PATH "Unpacked and built web dependencies")

set(WEB_SYSTEM_HEADERS "${CMAKE_BINARY_DIR}/system-headers")
file(MAKE_DIRECTORY "${WEB_SYSTEM_HEADERS}")
foreach(dir glm nlohmann stb tweeny fmt CLI)
  if(NOT EXISTS "/usr/include/${dir}")
    message(FATAL_ERROR "/usr/include/${dir} is missing: run scripts/install-deps.sh")
  endif()
  if(NOT EXISTS "${WEB_SYSTEM_HEADERS}/${dir}")
    file(CREATE_LINK "/usr/include/${dir}" "${WEB_SYSTEM_HEADERS}/${dir}" SYMBOLIC)
  endif()
endforeach()

# Every object is built with exceptions on (settings and level readers
# catch them); mixing the two kinds fails at link. The compiler's library
# lacks <coroutine>: the compat folder brings the experimental one into std.
# clang 14 warns that it reaches coroutines through the experimental names,
# which are the only ones this library has.
add_compile_options(-fexceptions -mtail-call -Wno-unknown-warning-option -Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions -mtail-call)
include_directories(BEFORE SYSTEM "${CMAKE_SOURCE_DIR}/platform/web/compat")
include_directories(SYSTEM "${WEB_SYSTEM_HEADERS}")

add_library(web_headers INTERFACE)
add_library(nlohmann_json::nlohmann_json ALIAS web_headers)
add_library(glm::glm ALIAS web_headers)
add_library(CLI11::CLI11 ALIAS web_headers)
add_library(web_fmt INTERFACE)
target_compile_definitions(web_fmt INTERFACE FMT_HEADER_ONLY)
add_library(fmt::fmt ALIAS web_fmt)

add_library(stb STATIC "${CMAKE_SOURCE_DIR}/platform/web/StbImplementations.c")
target_compile_options(stb PRIVATE -Wno-everything)

file(GLOB PUGIXML_SOURCE_DIRS "${ASHGROVE_WEB_DEPS}/pugixml-*/src/src")
list(SORT PUGIXML_SOURCE_DIRS)
list(POP_BACK PUGIXML_SOURCE_DIRS PUGIXML_SOURCE_DIR)
if(NOT PUGIXML_SOURCE_DIR OR NOT EXISTS "${PUGIXML_SOURCE_DIR}/pugixml.cpp")
  message(FATAL_ERROR "No pugixml sources under ${ASHGROVE_WEB_DEPS}: run scripts/install-web-deps.sh")
endif()
add_library(web_pugixml STATIC "${PUGIXML_SOURCE_DIR}/pugixml.cpp")
target_include_directories(web_pugixml SYSTEM PUBLIC "${PUGIXML_SOURCE_DIR}")
add_library(PkgConfig::PUGIXML ALIAS web_pugixml)

file(GLOB SDL2_WEB_LIBRARIES "${ASHGROVE_WEB_DEPS}/libsdl2-*/lib/libSDL2.a")
list(SORT SDL2_WEB_LIBRARIES)
list(POP_BACK SDL2_WEB_LIBRARIES SDL2_WEB_LIBRARY)
if(NOT SDL2_WEB_LIBRARY)
  message(FATAL_ERROR "No SDL2 for the web under ${ASHGROVE_WEB_DEPS}: run scripts/build-web-sdl.sh")
endif()
get_filename_component(SDL2_WEB_ROOT "${SDL2_WEB_LIBRARY}/../.." ABSOLUTE)
add_library(web_sdl2 STATIC IMPORTED GLOBAL)
set_target_properties(web_sdl2 PROPERTIES
  IMPORTED_LOCATION "${SDL2_WEB_LIBRARY}"
  INTERFACE_INCLUDE_DIRECTORIES "${SDL2_WEB_ROOT}/src/include"
  # Searched before the compiler's own SDL 1 headers.
  IMPORTED_NO_SYSTEM TRUE)
add_library(PkgConfig::SDL2 ALIAS web_sdl2)
