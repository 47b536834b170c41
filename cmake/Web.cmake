# The libraries of the web build, from the prefix scripts/web.sh builds them into (CMAKE_PREFIX_PATH
# and CMAKE_FIND_ROOT_PATH point there). They are static only; the game's targets name them by the
# desktop names.
find_package(SDL2 REQUIRED CONFIG)
# SDL_image decodes PNG with its built-in stb_image here, yet its package file still asks for
# libpng: an empty stand-in answers.
add_library(PNG::PNG INTERFACE IMPORTED)
find_package(SDL2_image REQUIRED CONFIG)
find_package(SDL2_ttf REQUIRED CONFIG)
find_package(SDL2_mixer REQUIRED CONFIG)
foreach(lib SDL2 SDL2_image SDL2_ttf SDL2_mixer)
  if(NOT TARGET ${lib}::${lib})
    add_library(${lib}::${lib} ALIAS ${lib}::${lib}-static)
  endif()
endforeach()
# nlohmann-json is header-only: its Debian headers are linked into the prefix (the system's include
# folder itself must not reach the WebAssembly compiler).
find_path(SCRUBIN_NLOHMANN_INCLUDE nlohmann/json.hpp REQUIRED)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json INTERFACE ${SCRUBIN_NLOHMANN_INCLUDE})
# The engine reports bad data and script lines by exceptions; emscripten turns them off by default.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
