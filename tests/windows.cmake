# What the Windows build of the tests (cross-built, run under wine) leaves out, each with its
# reason; everything else runs there as it does on Linux. Configuring lists them.

# Sources that test a part the Windows build does not have: "path below tests/|reason".
set(VX_WIN32_SKIPPED
    "runtime/test_png_picture.cpp|PNG files are read with libpng, which the Windows build has not"
    "help/test_help_channel.cpp|it tests platform/posix's client of the help viewer (fork, pipes, signals)"
    "app/test_render_export.cpp|it starts the exporter with posix_spawn and reads its PNG files with libpng")

# Tests whose expectations are Linux's own: "gtest pattern|reason".
set(VX_WIN32_SKIPPED_TESTS
    "ToolsMenu.DesktopToolEntriesStartTheFirstToolPresent:SystemInfoDesktop.*:ModesScreenTest.ExitStartsTheDisplaySettingsAndEndsTheProgram|they check the Linux desktops' tool tables, Windows' own are checked in app/test_windows_tools_win32.cpp"
    "*FontSubstitution.*|fontconfig's substitutes are Debian's font files, GDI has the classic faces"
    "Font.UnknownNamesGetAFaceThatDraws|a font's file() is a path on Linux, the face's name on Windows"
    "Font.ClassicButtonFontHasTheClassicLineHeight|wine's stand-in for MS Sans Serif (sserife.fon) has a 12-pixel line, not 13"
    "PGeneratorServer.SaysWhyItCannotListen|it expects Linux's words for a socket error, and Windows has words of its own"
    "CalibrationEntry.ASourceItCannotFollowIsExplainedAndAskedForAgain|it expects Linux's words for a port in use, and Windows has words of its own")

set(VX_WIN32_SKIPPED_SOURCES)
foreach(entry ${VX_WIN32_SKIPPED})
  string(REPLACE "|" ";" parts "${entry}")
  list(GET parts 0 source)
  list(GET parts 1 reason)
  list(APPEND VX_WIN32_SKIPPED_SOURCES ${source})
  message(STATUS "Not on Windows: tests/${source} (${reason})")
endforeach()
set(VX_WIN32_TEST_FILTER)
foreach(entry ${VX_WIN32_SKIPPED_TESTS})
  string(REPLACE "|" ";" parts "${entry}")
  list(GET parts 0 pattern)
  list(GET parts 1 reason)
  list(APPEND VX_WIN32_TEST_FILTER ${pattern})
  message(STATUS "Not on Windows: ${pattern} (${reason})")
endforeach()
list(JOIN VX_WIN32_TEST_FILTER ":" VX_WIN32_TEST_FILTER)

# Adds the skipped tests to the gtest filter in the variable named filter_var.
function(vx_win32_filter filter_var)
  set(filter "${${filter_var}}")
  if(NOT VX_WIN32_TEST_FILTER)
    return()
  elseif(NOT filter)
    set(filter "-${VX_WIN32_TEST_FILTER}")
  elseif(filter MATCHES "-")
    set(filter "${filter}:${VX_WIN32_TEST_FILTER}")
  else()
    set(filter "${filter}-${VX_WIN32_TEST_FILTER}")
  endif()
  set(${filter_var} "${filter}" PARENT_SCOPE)
endfunction()
