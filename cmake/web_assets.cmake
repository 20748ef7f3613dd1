# The browser build's assets: the baker and the packer built for this machine (HL_HOST_BAKER,
# HL_HOST_PACKER) bake the art and sound into ${HL_BAKED_DIR} and pack them with the source assets
# and the fonts into ${HL_ASSET_PACK}, as on the desktop; the page serves that one file.
foreach(tool HL_HOST_BAKER HL_HOST_PACKER)
  if(NOT ${tool} OR NOT EXISTS ${${tool}})
    message(FATAL_ERROR "${tool} (${${tool}}) is not a tool built for this machine: build with scripts/web.sh")
  endif()
endforeach()
set(HL_BAKE_STAMP ${HL_BAKED_DIR}/.baked)
add_custom_command(
  OUTPUT ${HL_BAKE_STAMP}
  COMMAND ${HL_HOST_BAKER} ${HL_BAKED_DIR}
  COMMAND ${CMAKE_COMMAND} -E touch ${HL_BAKE_STAMP}
  DEPENDS ${HL_HOST_BAKER}
  COMMENT "Baking art and sound into ${HL_BAKED_DIR}"
  VERBATIM)
add_custom_target(hl_baked_assets ALL DEPENDS ${HL_BAKE_STAMP})

# The data files without their JSON indentation, for the pack.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
file(GLOB_RECURSE hl_web_asset_files CONFIGURE_DEPENDS ${HL_ASSETS_DIR}/*)
set(HL_WEB_PACKED_ASSETS ${CMAKE_BINARY_DIR}/packed-assets)
set(HL_WEB_PACKED_STAMP ${CMAKE_BINARY_DIR}/packed-assets.stamp)
add_custom_command(
  OUTPUT ${HL_WEB_PACKED_STAMP}
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/cmake/compact_json.py ${HL_ASSETS_DIR} ${HL_WEB_PACKED_ASSETS}
  COMMAND ${CMAKE_COMMAND} -E touch ${HL_WEB_PACKED_STAMP}
  DEPENDS ${hl_web_asset_files} ${CMAKE_SOURCE_DIR}/cmake/compact_json.py
  COMMENT "Compacting the data files for the browser's pack"
  VERBATIM)
add_custom_target(hl_web_packed_assets ALL DEPENDS ${HL_WEB_PACKED_STAMP})
include(${CMAKE_SOURCE_DIR}/cmake/asset_pack.cmake)
hl_add_fonts_and_pack(${HL_HOST_PACKER} DESIGNER ${HL_WEB_PACKED_ASSETS} ${HL_WEB_PACKED_STAMP})
