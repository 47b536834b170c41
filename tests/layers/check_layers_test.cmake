# cmake -DCHECK=<cmake/CheckLayers.cmake> -P check_layers_test.cmake
# The layer check over a small tree (fixture/): it must fail and list exactly the includes that
# reach up (an engine header into hud, core into hud in both include forms, core into the
# composition root), and none that reach down or sit in a comment.
execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${CMAKE_CURRENT_LIST_DIR}/fixture "-DLAYERS=core;hud"
                        -P ${CHECK}
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(status EQUAL 0)
  message(FATAL_ERROR "the check passed a tree with includes that reach up:\n${out}")
endif()
foreach(expected
    "engine/Reach.h: #include \"hud/Top.h\"  (the engine includes no game folder)"
    "core/Up.h: #include \"hud/Top.h\"  (core is below hud)"
    "core/Up.h: #  include <hud/Top.h>  (core is below hud)"
    "core/UsesRoot.h: #include \"game/Root.h\"  (core is below game)")
  string(FIND "${out}" "${expected}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "not listed: ${expected}\n${out}")
  endif()
endforeach()
foreach(unexpected "core/Base.h" "hud/Top.h:" "Up.h: #include \"core/")
  string(FIND "${out}" "${unexpected}" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "listed though it reaches down: ${unexpected}\n${out}")
  endif()
endforeach()
