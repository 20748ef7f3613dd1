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
