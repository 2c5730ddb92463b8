# Unity builds of the program's own libraries and executables: each target's
# sources are compiled eight to a translation unit. A source's compile is
# mostly fixed cost (the precompiled header read in, the Qt headers it adds,
# the optimizer started), so a first build of the program takes a third less
# time. Tests and fuzz targets compile one source at a time as before: they
# are where a fault is looked for, and their helpers share names freely. So
# does the hot path (skyvane_hot_path), whose speed counts for more than its
# build.
#
# Sources of one batch see each other's file-local names, so two files may
# not define the same one, and a missing include can be hidden by a file
# before it. The sanitizer build and the 32-bit Windows build compile every
# source alone (SKYVANE_UNITY=OFF), so both still fail somewhere.
option(SKYVANE_UNITY "Compile the program's own sources several to a translation unit" ON)
set(CMAKE_UNITY_BUILD_BATCH_SIZE 8)

# Called once, after every target is made.
function(skyvane_unity_build)
  if(NOT SKYVANE_UNITY OR SKYVANE_FUZZ)
    return()
  endif()
  skyvane_compiled_targets(targets)
  foreach(target IN LISTS targets)
    skyvane_pch_reached(${target} reached)
    if(reached MATCHES "(^|;)GTest::")
      continue()
    endif()
    get_target_property(alone ${target} SKYVANE_ALONE)
    if(alone)
      continue()
    endif()
    get_target_property(dir ${target} SOURCE_DIR)
    if(dir MATCHES "/(tests|fuzz)(/|$)")
      continue()
    endif()
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON)
  endforeach()
endfunction()
