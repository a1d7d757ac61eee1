# Writes OUT, a C++ source that registers every window layout in FILES (a ;-list) under
# its file name without extension, so layouts travel inside the program.
set(body "")
foreach(f ${FILES})
  get_filename_component(name ${f} NAME_WE)
  file(READ ${f} text)
  string(APPEND body "    vx::register_layout(\"${name}\", R\"vxlayout(${text})vxlayout\");\n")
endforeach()
file(WRITE ${OUT}.tmp "// Generated from the window layouts; do not edit.\n#include \"runtime/layout.h\"\n\nnamespace vx {\nvoid register_builtin_layouts() {\n${body}}\n} // namespace vx\n")
file(COPY_FILE ${OUT}.tmp ${OUT} ONLY_IF_DIFFERENT)
