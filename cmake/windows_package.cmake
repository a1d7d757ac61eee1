# The Windows programs' resources (icon, version, manifest) and what their zip and installer
# hold: everything beside the executables, as the program looks for it there.
set(VX_RC_ICON ${CMAKE_BINARY_DIR}/assets/vexilune.ico)
set(VX_RC_MANIFEST ${CMAKE_SOURCE_DIR}/packaging/windows/vexilune.manifest)
foreach(program vexilune vexilune-help vexilune-render)
  if(NOT TARGET ${program})
    continue()
  endif()
  set(VX_RC_FILE ${program}.exe)
  if(program STREQUAL "vexilune")
    set(VX_RC_DESCRIPTION "Vexilune monitor test patterns")
  elseif(program STREQUAL "vexilune-help")
    set(VX_RC_DESCRIPTION "Vexilune help viewer")
  else()
    set(VX_RC_DESCRIPTION "Vexilune pattern renderer")
  endif()
  set(rc ${CMAKE_BINARY_DIR}/packaging/${program}.rc)
  configure_file(${CMAKE_SOURCE_DIR}/packaging/windows/vexilune.rc.in ${rc} @ONLY)
  # The icon is drawn by the asset generator; the manifest is read when the .rc compiles.
  set_source_files_properties(${rc} PROPERTIES OBJECT_DEPENDS "${VX_RC_ICON};${VX_RC_MANIFEST}")
  target_sources(${program} PRIVATE ${rc})
  add_dependencies(${program} vx_assets)
  install(TARGETS ${program} RUNTIME DESTINATION .)
endforeach()
install(FILES ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/VexiluneHelp.HLP
              "${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/Vexilune Help.HLP"
              ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/tone.wav ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/music.wav
        DESTINATION .)
