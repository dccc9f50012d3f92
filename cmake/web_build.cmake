# The browser build (configured with emcmake): the game and the page driver compiled to
# WebAssembly on the host/web backend. No SDL, no tests; the page lands in <build>/site.

set(UPTURN_WEB_FLAGS -fexceptions -mtail-call -Wno-deprecated-experimental-coroutine)
add_compile_options(-Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor ${UPTURN_WEB_FLAGS} -Os)
if(UPTURN_WERROR)
  add_compile_options(-Werror)
endif()
# Coroutines live under std::experimental in this toolchain's C++ library.
include_directories(BEFORE SYSTEM ${CMAKE_SOURCE_DIR}/host/web/compat)

# nlohmann-json is header-only: take Debian's headers without the rest of /usr/include.
find_path(UPTURN_JSON_HEADER nlohmann/json.hpp PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH REQUIRED)
set(json_include ${CMAKE_BINARY_DIR}/json-include)
file(MAKE_DIRECTORY ${json_include})
file(CREATE_LINK ${UPTURN_JSON_HEADER}/nlohmann ${json_include}/nlohmann SYMBOLIC)

file(GLOB HOST_SOURCES CONFIGURE_DEPENDS host/*.cpp host/web/*.cpp)
list(APPEND HOST_SOURCES ${CMAKE_SOURCE_DIR}/host/sdl/letterbox.cpp)
file(GLOB_RECURSE GAME_SOURCES CONFIGURE_DEPENDS
  board/*.cpp interaction/*.cpp animation/*.cpp undo/*.cpp assist/*.cpp scoring/*.cpp
  settings/*.cpp ui/*.cpp services/*.cpp assets/*.cpp)
file(GLOB APP_SOURCES CONFIGURE_DEPENDS app/*.cpp app/web/*.cpp)
list(FILTER APP_SOURCES EXCLUDE REGEX "/(windowed_app|app_main)\\.cpp$")

add_executable(upturn ${HOST_SOURCES} ${GAME_SOURCES} ${APP_SOURCES})
target_include_directories(upturn PRIVATE ${CMAKE_SOURCE_DIR})
target_include_directories(upturn SYSTEM PRIVATE ${json_include})
target_compile_definitions(upturn PRIVATE UPTURN_VERSION="${PROJECT_VERSION}"
                                          UPTURN_ASSETS_DIR="/assets")
target_link_options(upturn PRIVATE
  -fexceptions -mtail-call -Os
  -sALLOW_MEMORY_GROWTH=1
  -sENVIRONMENT=web
  -sEXPORTED_FUNCTIONS=_main,_upturn_command,_upturn_locate,_upturn_pointer,_upturn_key,_upturn_visibility,_upturn_resize
  -sEXPORTED_RUNTIME_METHODS=ccall,UTF8ToString
  --js-library ${CMAKE_SOURCE_DIR}/host/web/web_page.js)
set_target_properties(upturn PROPERTIES SUFFIX ".js"
  LINK_DEPENDS ${CMAKE_SOURCE_DIR}/host/web/web_page.js
  RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/site)

# The page around the game: static files copied beside the wasm.
file(GLOB WEB_PAGE_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/web/*)
foreach(f ${WEB_PAGE_FILES})
  get_filename_component(name ${f} NAME)
  configure_file(${f} ${CMAKE_BINARY_DIR}/site/${name} COPYONLY)
endforeach()
