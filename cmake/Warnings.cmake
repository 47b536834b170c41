# Common compile flags for every target of the project.
add_library(scrubin_flags INTERFACE)
target_compile_options(scrubin_flags INTERFACE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor
  -Wno-missing-field-initializers)
if(SCRUBIN_WERROR)
  target_compile_options(scrubin_flags INTERFACE -Werror)
endif()
if(SCRUBIN_SANITIZE)
  target_compile_options(scrubin_flags INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
    -fno-sanitize-recover=undefined)
  target_link_options(scrubin_flags INTERFACE -fsanitize=address,undefined)
endif()
if(SCRUBIN_FUZZ)
  target_compile_options(scrubin_flags INTERFACE -fsanitize=fuzzer-no-link)
endif()

# scrubin_layer(NAME DIR DEPS...) builds every .cpp under DIR into the static library NAME.
function(scrubin_layer name dir)
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(srcs)
    add_library(${name} STATIC ${srcs})
    target_link_libraries(${name} PUBLIC scrubin_flags ${ARGN})
  else()
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE scrubin_flags ${ARGN})
  endif()
  if(srcs)
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  else()
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
  endif()
endfunction()

# scrubin_test(NAME DIR DEPS...) builds every .cpp under DIR into one GoogleTest program.
function(scrubin_test name dir)
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  target_link_libraries(${name} PRIVATE ${ARGN} GTest::gtest GTest::gtest_main GTest::gmock)
  # Fixtures are found from the source folder, whatever the compiler launcher does to paths.
  target_compile_definitions(${name} PRIVATE SCRUBIN_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  gtest_discover_tests(${name} WORKING_DIRECTORY ${PROJECT_SOURCE_DIR} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy")
endfunction()
