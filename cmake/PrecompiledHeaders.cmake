# Precompiled headers: the standard library, GoogleTest and Qt headers most
# sources include, parsed once per kind of target instead of once per source.
#
# Every target gets the set its layer may use and no more: what links no Qt
# gets only standard headers (so a pure library still fails to build if it
# reaches for Qt), what links Qt without Widgets gets QtCore's, only what links
# Qt Widgets gets the widget headers, and only what links GoogleTest gets it.
# One small target per kind compiles the header; the others reuse it, which
# GCC accepts only where the flags that shape it match: position-independent
# code (Qt's targets compile with -fPIC, the rest as executables) and NDEBUG.
# The kind is taken from what a target links, so new targets need nothing.
#
# A header the precompiled set holds is visible to every source of a target,
# included or not: SKYVANE_PCH=OFF builds without, and the 32-bit Windows build
# of scripts/test-windows.sh does so, so a missing standard include still fails
# somewhere.
# Measured with GCC only; other compilers build as before unless asked.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  set(skyvane_pch_default ON)
else()
  set(skyvane_pch_default OFF)
endif()
option(SKYVANE_PCH "Precompile the standard, GoogleTest and Qt headers most sources include" ${skyvane_pch_default})

set(skyvane_pch_std
  <algorithm> <array> <charconv> <chrono> <cmath> <cstdint> <cstdio> <cstring> <functional>
  <iterator> <limits> <memory> <optional> <string> <string_view> <vector>)
set(skyvane_pch_gtest <gtest/gtest.h>)
set(skyvane_pch_qtcore
  <QCoreApplication> <QDeadlineTimer> <QDir> <QFile> <QFileInfo> <QObject> <QPointer> <QString>
  <QStringList> <QTimer>)
set(skyvane_pch_widgets
  <QAction> <QApplication> <QCheckBox> <QComboBox> <QDialog> <QFontMetrics> <QFrame> <QGridLayout>
  <QGroupBox> <QHBoxLayout> <QLabel> <QLineEdit> <QMenu> <QMenuBar> <QPainter> <QPushButton>
  <QScreen> <QVBoxLayout> <QWidget>)

# A compiler cache must be told how to treat precompiled headers: their
# macros and the build's own time macros cannot be seen through them, and the
# header is written moments before the sources that use it compile. Set on
# the launcher, so a plain `cmake --build` has it too.
if(SKYVANE_PCH AND CMAKE_CXX_COMPILER_LAUNCHER)
  list(GET CMAKE_CXX_COMPILER_LAUNCHER 0 skyvane_launcher)
  get_filename_component(skyvane_launcher "${skyvane_launcher}" NAME)
  if(skyvane_launcher STREQUAL "ccache")
    set(CMAKE_CXX_COMPILER_LAUNCHER env
      CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
      ${CMAKE_CXX_COMPILER_LAUNCHER})
  endif()
endif()

# Sets OUT to the imported libraries whose compile flags reach TARGET: its own
# links, and what those pass on to their users.
function(skyvane_pch_reached target out)
  get_target_property(links ${target} LINK_LIBRARIES)
  set(reached)
  foreach(link IN LISTS links)
    skyvane_pch_passed_on(${link} more)
    list(APPEND reached ${more})
  endforeach()
  list(REMOVE_DUPLICATES reached)
  set(${out} "${reached}" PARENT_SCOPE)
endfunction()

function(skyvane_pch_passed_on link out)
  if(NOT TARGET ${link})
    set(${out} "" PARENT_SCOPE)
    return()
  endif()
  get_target_property(aliased ${link} ALIASED_TARGET)
  if(aliased)
    set(link ${aliased})
  endif()
  get_target_property(imported ${link} IMPORTED)
  if(imported)
    set(${out} ${link} PARENT_SCOPE)
    return()
  endif()
  get_property(known GLOBAL PROPERTY skyvane_pch_passed_on_${link} SET)
  if(NOT known)
    get_target_property(interface ${link} INTERFACE_LINK_LIBRARIES)
    set(passed)
    foreach(next IN LISTS interface)
      # A private link of a static library: linked, but no flags passed on.
      if(next MATCHES "^\\$<LINK_ONLY:")
        continue()
      endif()
      skyvane_pch_passed_on(${next} more)
      list(APPEND passed ${more})
    endforeach()
    list(REMOVE_DUPLICATES passed)
    set_property(GLOBAL PROPERTY skyvane_pch_passed_on_${link} "${passed}")
  endif()
  get_property(passed GLOBAL PROPERTY skyvane_pch_passed_on_${link})
  set(${out} "${passed}" PARENT_SCOPE)
endfunction()

# Sets OUT to every target made in DIR and the folders below it.
function(skyvane_pch_targets dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub IN LISTS subdirs)
    skyvane_pch_targets(${sub} more)
    list(APPEND targets ${more})
  endforeach()
  set(${out} "${targets}" PARENT_SCOPE)
endfunction()

# Sets OUT to the targets below the source folder that compile sources of
# their own, the precompiled headers' hosts left out.
function(skyvane_compiled_targets out)
  skyvane_pch_targets(${PROJECT_SOURCE_DIR} all)
  set(compiled)
  foreach(target IN LISTS all)
    get_target_property(type ${target} TYPE)
    if(type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY)$"
       AND NOT target MATCHES "^skyvane_pch_")
      list(APPEND compiled ${target})
    endif()
  endforeach()
  set(${out} "${compiled}" PARENT_SCOPE)
endfunction()

# The target that compiles the header for one kind, made when first needed,
# with the links that give a user of that kind its flags.
function(skyvane_pch_host kind out)
  set(host skyvane_pch_${kind})
  if(NOT TARGET ${host})
    set(source ${CMAKE_BINARY_DIR}/pch/${kind}.cpp)
    file(CONFIGURE OUTPUT ${source} CONTENT "// The precompiled headers' own translation unit.\n")
    add_library(${host} OBJECT ${source})
    set_target_properties(${host} PROPERTIES AUTOMOC OFF AUTORCC OFF)
    set(headers ${skyvane_pch_std})
    if(kind MATCHES "test")
      list(APPEND headers ${skyvane_pch_gtest})
      target_link_libraries(${host} PRIVATE GTest::gtest)
    endif()
    if(kind MATCHES "^qtcore")
      list(APPEND headers ${skyvane_pch_qtcore})
      target_link_libraries(${host} PRIVATE Qt6::Core)
    elseif(kind MATCHES "^widgets")
      list(APPEND headers ${skyvane_pch_qtcore} ${skyvane_pch_widgets})
      target_link_libraries(${host} PRIVATE Qt6::Widgets)
    endif()
    target_precompile_headers(${host} PRIVATE ${headers})
  endif()
  set(${out} ${host} PARENT_SCOPE)
endfunction()

# Gives every C++ target below the source folder the precompiled header of its
# kind. Called once, after every target is made.
function(skyvane_precompile_headers)
  if(NOT SKYVANE_PCH)
    return()
  endif()
  skyvane_compiled_targets(targets)
  foreach(target IN LISTS targets)
    get_target_property(own ${target} PRECOMPILE_HEADERS)
    get_target_property(reused ${target} PRECOMPILE_HEADERS_REUSE_FROM)
    if(own OR reused)
      continue()
    endif()
    skyvane_pch_reached(${target} reached)
    if(Qt6::Widgets IN_LIST reached)
      set(kind widgets)
    elseif(reached MATCHES "(^|;)Qt6::")
      set(kind qtcore)
    else()
      set(kind core)
    endif()
    if(reached MATCHES "(^|;)GTest::")
      string(APPEND kind _test)
    endif()
    skyvane_pch_host(${kind} host)
    target_precompile_headers(${target} REUSE_FROM ${host})
  endforeach()
endfunction()
