# Icons are drawn as SVG in assets/icons and rasterised to PNG sprites in the build tree, at the
# size each file declares. The interface loads them by file name.
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
file(GLOB icon_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/icons/*.svg)
set(RAILHEAD_ICONS_DIR ${CMAKE_BINARY_DIR}/icons)
set(icon_outputs)
foreach(svg ${icon_sources})
  get_filename_component(name ${svg} NAME_WE)
  set(png ${RAILHEAD_ICONS_DIR}/${name}.png)
  add_custom_command(OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${RAILHEAD_ICONS_DIR}
    COMMAND ${RSVG_CONVERT} --format=png --output=${png} ${svg}
    DEPENDS ${svg} VERBATIM)
  list(APPEND icon_outputs ${png})
endforeach()
add_custom_target(railhead_icons ALL DEPENDS ${icon_outputs})
