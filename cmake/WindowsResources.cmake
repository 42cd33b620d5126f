# The Windows resources of a program: its icon ("MAINICON", from the PNG sizes of the
# window's icon, joined by icotool) and its version, as Explorer shows them.
find_program(ICOTOOL icotool REQUIRED)
set(SK42_ICON_SIZES 16 24 32 48 64 128)
set(SK42_ICON ${CMAKE_BINARY_DIR}/sk42conv.ico)
set(icon_pngs)
foreach(size ${SK42_ICON_SIZES})
  list(APPEND icon_pngs ${CMAKE_SOURCE_DIR}/app/resources/sk42conv-${size}.png)
endforeach()
# The largest size is stored as PNG, as Windows Vista and later read it.
add_custom_command(OUTPUT ${SK42_ICON}
  COMMAND ${ICOTOOL} -c -o ${SK42_ICON} ${icon_pngs}
          -r ${CMAKE_SOURCE_DIR}/app/resources/sk42conv-256.png
  DEPENDS ${icon_pngs} ${CMAKE_SOURCE_DIR}/app/resources/sk42conv-256.png)
add_custom_target(windows_icon DEPENDS ${SK42_ICON})

function(sk42_add_windows_resources target description)
  set(SK42_PROGRAM ${target})
  set(SK42_DESCRIPTION ${description})
  configure_file(${CMAKE_SOURCE_DIR}/cmake/program.rc.in ${CMAKE_CURRENT_BINARY_DIR}/${target}.rc
                 @ONLY)
  target_sources(${target} PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/${target}.rc)
  set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/${target}.rc PROPERTIES
    OBJECT_DEPENDS ${SK42_ICON})
  add_dependencies(${target} windows_icon)
endfunction()
