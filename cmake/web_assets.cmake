# The browser build's assets: the baker built for this machine (HL_HOST_BAKER) bakes the art and
# sound into ${HL_BAKED_DIR}, as on the desktop; the link packs them with the source assets.
if(NOT HL_HOST_BAKER OR NOT EXISTS ${HL_HOST_BAKER})
  message(FATAL_ERROR "HL_HOST_BAKER (${HL_HOST_BAKER}) is not a baker built for this machine: build with scripts/web.sh")
endif()
set(HL_BAKE_STAMP ${HL_BAKED_DIR}/.baked)
add_custom_command(
  OUTPUT ${HL_BAKE_STAMP}
  COMMAND ${HL_HOST_BAKER} ${HL_BAKED_DIR}
  COMMAND ${CMAKE_COMMAND} -E touch ${HL_BAKE_STAMP}
  DEPENDS ${HL_HOST_BAKER}
  COMMENT "Baking art and sound into ${HL_BAKED_DIR}"
  VERBATIM)
add_custom_target(hl_baked_assets ALL DEPENDS ${HL_BAKE_STAMP})

# The data files, packed without their JSON indentation.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
file(GLOB_RECURSE hl_web_asset_files CONFIGURE_DEPENDS ${HL_ASSETS_DIR}/*)
set(HL_WEB_PACKED_ASSETS ${CMAKE_BINARY_DIR}/packed-assets)
set(HL_WEB_PACKED_STAMP ${CMAKE_BINARY_DIR}/packed-assets.stamp)
add_custom_command(
  OUTPUT ${HL_WEB_PACKED_STAMP}
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/cmake/compact_json.py ${HL_ASSETS_DIR} ${HL_WEB_PACKED_ASSETS}
  COMMAND ${CMAKE_COMMAND} -E touch ${HL_WEB_PACKED_STAMP}
  DEPENDS ${hl_web_asset_files} ${CMAKE_SOURCE_DIR}/cmake/compact_json.py
  COMMENT "Packing the data files for the browser"
  VERBATIM)
add_custom_target(hl_web_packed_assets ALL DEPENDS ${HL_WEB_PACKED_STAMP})

# The text font, cut down to the characters a game text can hold (Latin letters with their
# accents, punctuation, and the sign and dot the screens use), at the path the game opens it
# from: about a tenth of the full font to download. Debian's fonttools (python3-fonttools)
# does the cutting.
set(HL_WEB_FONT_SOURCE /usr/share/fonts/truetype/dejavu)
set(HL_WEB_FONT_DIR ${CMAKE_BINARY_DIR}/fonts)
set(HL_WEB_FONT_RANGES "U+0020-007E,U+00A0-017F,U+2010-2027,U+2030-203A,U+20AC,U+2122,U+2190-2193")
set(HL_WEB_FONTS)
foreach(font DejaVuSans DejaVuSans-Bold)
  add_custom_command(
    OUTPUT ${HL_WEB_FONT_DIR}/${font}.ttf
    COMMAND ${CMAKE_COMMAND} -E make_directory ${HL_WEB_FONT_DIR}
    COMMAND ${Python3_EXECUTABLE} -m fontTools.subset ${HL_WEB_FONT_SOURCE}/${font}.ttf --unicodes=${HL_WEB_FONT_RANGES}
            --layout-features=kern,liga --output-file=${HL_WEB_FONT_DIR}/${font}.ttf
    DEPENDS ${HL_WEB_FONT_SOURCE}/${font}.ttf
    COMMENT "Cutting the font ${font} down to the game's characters"
    VERBATIM)
  list(APPEND HL_WEB_FONTS ${HL_WEB_FONT_DIR}/${font}.ttf)
endforeach()
add_custom_target(hl_web_fonts ALL DEPENDS ${HL_WEB_FONTS})
