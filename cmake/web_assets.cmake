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
