# Writes OUT, a C++ source whose register_builtin_screens() calls the registration that
# each VX_SCREEN line in SOURCES (a ;-list) defines, so a screen registers itself by
# existing.
set(decls "")
set(calls "")
foreach(f ${SOURCES})
  file(STRINGS ${f} lines REGEX "^VX_SCREEN\\(")
  foreach(line ${lines})
    string(REGEX REPLACE "^VX_SCREEN\\(([A-Za-z_0-9]+).*" "\\1" type "${line}")
    string(APPEND decls "void vx_register_screen_${type}();\n")
    string(APPEND calls "    vx_register_screen_${type}();\n")
  endforeach()
endforeach()
file(WRITE ${OUT}.tmp "// Generated from the VX_SCREEN lines of the screens; do not edit.\nnamespace vx {\n${decls}\nvoid register_builtin_screens() {\n${calls}}\n} // namespace vx\n")
file(COPY_FILE ${OUT}.tmp ${OUT} ONLY_IF_DIFFERENT)
