# The fonts the game draws text with, copied from the system's packages into the build's asset
# folder next to the programs (assets/fonts/), each with its licence notice beside it. At run time
# the font library looks there first and falls back to the system's font folders.

set(EUREKA_FONT_DIR ${CMAKE_BINARY_DIR}/assets/fonts)
set(EUREKA_FONTS
  "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc|/usr/share/doc/fonts-wqy-microhei/copyright|wqy-microhei.LICENSE.txt"
  "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf|/usr/share/doc/fonts-noto-color-emoji/copyright|NotoColorEmoji.LICENSE.txt")
foreach(entry IN LISTS EUREKA_FONTS)
  string(REPLACE "|" ";" parts "${entry}")
  list(GET parts 0 font)
  list(GET parts 1 licence)
  list(GET parts 2 licence_name)
  if(EXISTS "${font}")
    get_filename_component(font_name "${font}" NAME)
    configure_file("${font}" "${EUREKA_FONT_DIR}/${font_name}" COPYONLY)
    if(EXISTS "${licence}")
      configure_file("${licence}" "${EUREKA_FONT_DIR}/${licence_name}" COPYONLY)
    endif()
  else()
    message(WARNING "font ${font} is missing (tools/setup installs it); text falls back to what the system has")
  endif()
endforeach()
