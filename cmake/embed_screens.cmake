# Writes OUT, a C++ source whose register_builtin_screens() calls the registration that
# each VX_SCREEN line in SOURCES (a ;-list) defines, so a screen registers itself by
# existing. A screen source (frmName.cpp with frmName.layout beside it) without its
# VX_SCREEN(frmName, ...) line fails the build: it could never be opened.
set(decls "")
set(calls "")
foreach(f ${SOURCES})
  file(STRINGS ${f} lines REGEX "^[ \t]*VX_SCREEN\\(")
  set(types "")
  foreach(line ${lines})
    if(NOT line MATCHES "^[ \t]*VX_SCREEN\\(([A-Za-z_0-9]+)")
      message(FATAL_ERROR "${f}: cannot read the screen's name in: ${line}")
    endif()
    set(type ${CMAKE_MATCH_1})
    list(APPEND types ${type})
    string(APPEND decls "void vx_register_screen_${type}();\n")
    string(APPEND calls "    vx_register_screen_${type}();\n")
  endforeach()
  get_filename_component(dir ${f} DIRECTORY)
  get_filename_component(stem ${f} NAME_WE)
  list(FIND types ${stem} registered)
  if(EXISTS ${dir}/${stem}.layout AND registered EQUAL -1)
    message(FATAL_ERROR "${f}: the screen ${stem} has a layout but no VX_SCREEN(${stem}, ...) "
                        "line, so nothing could open it")
  endif()
endforeach()
file(WRITE ${OUT}.tmp "// Generated from the VX_SCREEN lines of the screens; do not edit.\nnamespace vx {\n${decls}\nvoid register_builtin_screens() {\n${calls}}\n} // namespace vx\n")
file(COPY_FILE ${OUT}.tmp ${OUT} ONLY_IF_DIFFERENT)
