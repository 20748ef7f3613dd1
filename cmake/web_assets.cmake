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

include(${CMAKE_SOURCE_DIR}/cmake/asset_pack.cmake)
hl_add_fonts_and_pack(${HL_HOST_PACKER})
