# The browser build (configured with emcmake; scripts/web.sh does): the game and the page
# driver compiled to WebAssembly on the host/web backend. No SDL and no tests; the page,
# ready for any static server, lands in <build>/site.

# Tail calls serve the coroutines' hand-overs, which must be tail calls. Every other call is
# kept a plain call: this compiler turns a call that passes a struct by value into a tail
# call after it has given back the stack frame holding the struct's copy, so the callee's
# own frame overwrites the argument (a picked-up card grew to (0, 1.1) and vanished).
add_compile_options(-Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -fwasm-exceptions -mtail-call
                    -fno-optimize-sibling-calls -Wno-deprecated-experimental-coroutine -Os)
if(UPTURN_WERROR)
  add_compile_options(-Werror)
endif()
# Standard names this toolchain's C++ library lacks or keeps under std::experimental.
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
# The solver library deals the numbered deals (its command-line tool stays out).
file(GLOB SOLVER_SOURCES CONFIGURE_DEPENDS solver/*.cpp)
list(APPEND GAME_SOURCES ${SOLVER_SOURCES})
file(GLOB APP_SOURCES CONFIGURE_DEPENDS app/*.cpp)
list(FILTER APP_SOURCES EXCLUDE REGEX "/(windowed_app|app_main|data_folder)\\.cpp$")
list(APPEND APP_SOURCES ${CMAKE_SOURCE_DIR}/app/web/web_data_folder.cpp)

# Objects, not an archive: the game-side files in app/ register driver hooks and state
# sections from static initialisers, which nothing else references.
add_library(upturn_web_game OBJECT ${HOST_SOURCES} ${GAME_SOURCES} ${APP_SOURCES})
target_include_directories(upturn_web_game PUBLIC ${CMAKE_SOURCE_DIR})
include(${CMAKE_SOURCE_DIR}/cmake/store_page.cmake)
target_include_directories(upturn_web_game PUBLIC ${UPTURN_GENERATED_DIR})
target_include_directories(upturn_web_game SYSTEM PUBLIC ${json_include})
target_compile_definitions(upturn_web_game PUBLIC UPTURN_VERSION="${PROJECT_VERSION}"
                                                  UPTURN_ASSETS_DIR="/assets")
# The data files (the art and sound are code) go into the page's module, where
# FindDataFolder looks for them.
file(GLOB_RECURSE UPTURN_DATA_FILES CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR}/assets
     ${CMAKE_SOURCE_DIR}/assets/*.json ${CMAKE_SOURCE_DIR}/assets/*.txt)
set(data_files)
set(data_paths)
foreach(file ${UPTURN_DATA_FILES})
  list(APPEND data_paths ${CMAKE_SOURCE_DIR}/assets/${file})
  # One option with its value: link options are de-duplicated, a bare repeated flag is not kept.
  list(APPEND data_files "SHELL:--embed-file ${CMAKE_SOURCE_DIR}/assets/${file}@/assets/${file}")
endforeach()
set(site ${CMAKE_BINARY_DIR}/site)

add_executable(upturn app/web/web_main.cpp)
target_link_libraries(upturn PRIVATE upturn_web_game)
target_link_options(upturn PRIVATE
  -fwasm-exceptions -mtail-call -Os
  -sALLOW_MEMORY_GROWTH=1
  -sENVIRONMENT=web
  -sEXPORTED_FUNCTIONS=_main,_upturn_command,_upturn_locate,_upturn_pointer,_upturn_key,_upturn_visibility,_upturn_frame,_upturn_idle,_upturn_store,_upturn_resize,_upturn_redraw_all
  -sEXPORTED_RUNTIME_METHODS=ccall
  ${data_files}
  --js-library ${CMAKE_SOURCE_DIR}/host/web/web_page.js)
set_target_properties(upturn PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${site}
  LINK_DEPENDS "${CMAKE_SOURCE_DIR}/host/web/web_page.js;${data_paths}")

# The home-screen icons, painted by the game's own art code under node at build time: with
# transparent corners for the browser, opaque for a phone's home screen (the touch icon),
# and opaque with the art kept to the middle for a system that cuts its own shape (maskable).
add_executable(upturn_web_pictures app/web/web_pictures.cpp)
target_link_libraries(upturn_web_pictures PRIVATE upturn_web_game)
target_link_options(upturn_web_pictures PRIVATE -fwasm-exceptions -mtail-call -sALLOW_MEMORY_GROWTH=1
  -sENVIRONMENT=node -sNODERAWFS=1 -sSINGLE_FILE=1)
set_target_properties(upturn_web_pictures PROPERTIES SUFFIX ".js")
set(pictures)
foreach(picture "UI/AppIcon 192 192 icon-192" "UI/AppIcon 512 512 icon-512"
                "UI/AppIcon 180 180 apple-touch-icon 1" "UI/AppIcon 512 512 icon-maskable-512 0.8")
  separate_arguments(picture)
  list(GET picture 0 sprite)
  list(GET picture 1 width)
  list(GET picture 2 height)
  list(GET picture 3 name)
  set(share)
  list(LENGTH picture fields)
  if(fields GREATER 4)
    list(GET picture 4 share)
  endif()
  add_custom_command(OUTPUT ${site}/${name}.png
    COMMAND node $<TARGET_FILE:upturn_web_pictures> ${sprite} ${width} ${height}
            ${CMAKE_BINARY_DIR}/${name}.rgba ${share}
    COMMAND node ${CMAKE_SOURCE_DIR}/web/tools/rgba_to_png.mjs ${CMAKE_BINARY_DIR}/${name}.rgba
            ${width} ${height} ${site}/${name}.png
    DEPENDS upturn_web_pictures ${CMAKE_SOURCE_DIR}/web/tools/rgba_to_png.mjs
    COMMENT "Painting the page's ${name}.png")
  list(APPEND pictures ${site}/${name}.png)
endforeach()
add_custom_target(upturn_web_picture_files ALL DEPENDS ${pictures})

# The page around the game: static files copied beside the wasm.
file(GLOB WEB_PAGE_FILES LIST_DIRECTORIES false CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/web/*)
foreach(f ${WEB_PAGE_FILES})
  get_filename_component(name ${f} NAME)
  configure_file(${f} ${site}/${name} COPYONLY)
endforeach()

# Compressed copies beside the files that compress (not the pictures, which are compressed
# already), for a server that sends them as they are with their encoding
# (web/tools/static_server.mjs does).
set(compressed)
foreach(name upturn.js upturn.wasm index.html offline.js manifest.webmanifest)
  # The game's two files come from linking it; the others are copied at configure time.
  if(name MATCHES "^upturn\\.")
    set(made_by upturn)
  else()
    set(made_by ${site}/${name})
  endif()
  add_custom_command(OUTPUT ${site}/${name}.gz
    COMMAND gzip -9 -n -k -f ${site}/${name}
    DEPENDS ${made_by}
    COMMENT "Compressing the page's ${name}")
  list(APPEND compressed ${site}/${name}.gz)
endforeach()
add_custom_target(upturn_web_compressed ALL DEPENDS ${compressed})
