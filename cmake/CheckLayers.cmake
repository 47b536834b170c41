# cmake -DSOURCE_DIR=<root> -DLAYERS="core;services;..." -P CheckLayers.cmake
# The game folders are layers, lowest first (game/CMakeLists.txt): a folder may include its own
# headers and those of the folders below it, the engine none of the game's. Every include that
# reaches up is listed and the build fails; a lower folder calls up through core/GameHooks.h.
set(rank 0)
foreach(layer ${LAYERS})
  set(rank_${layer} ${rank})
  math(EXPR rank "${rank} + 1")
endforeach()
set(rank_game ${rank})  # the composition root, over every folder
set(rank_engine -1)

set(found "")
foreach(folder engine ${LAYERS})
  file(GLOB_RECURSE files RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/${folder}/*.cpp ${SOURCE_DIR}/${folder}/*.h)
  foreach(file ${files})
    file(STRINGS ${SOURCE_DIR}/${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<][A-Za-z_]+/")
    foreach(line ${includes})
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[\"<]([A-Za-z_]+)/.*" "\\1" target "${line}")
      if(DEFINED rank_${target} AND rank_${target} GREATER rank_${folder})
        string(STRIP "${line}" line)
        if(folder STREQUAL "engine")
          string(APPEND found "\n  ${file}: ${line}  (the engine includes no game folder)")
        else()
          string(APPEND found "\n  ${file}: ${line}  (${folder} is below ${target})")
        endif()
      endif()
    endforeach()
  endforeach()
endforeach()

if(found)
  string(REPLACE ";" " < " order "${LAYERS}")
  message(FATAL_ERROR "A folder includes one above it (the order is ${order} < game):${found}\n"
                      "Call up through a hook in core/GameHooks.h, installed by game/InstallHooks.cpp.")
endif()
