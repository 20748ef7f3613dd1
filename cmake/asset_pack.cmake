# The two build steps after the bake, shared by every build (desktop, browser, cross builds):
# - the fonts: Debian's DejaVu Sans cut to the glyphs the game writes, with its licence, into the
#   baked assets (Fonts/); cut again when a data file or a source file changes (a new text may
#   bring a new character), about a second;
# - the asset pack ${HL_ASSET_PACK}: the designer's assets and the baked ones in one file
#   (tools/pack), what the installed game, the browser build and a phone read.
# `packer` is the hl-pack to run: the target, or a host executable when the build's own cannot
# run on this machine. Needs ${HL_BAKE_STAMP} (the bake's output). The designer's data files go
# into the pack without their JSON indentation (cmake/compact_json.py: the same values, 0.4 MB less).
function(hl_add_fonts_and_pack packer)
  find_program(HL_SYSTEM_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)
  file(GLOB_RECURSE text_sources CONFIGURE_DEPENDS ${HL_ASSETS_DIR}/*.json ${CMAKE_SOURCE_DIR}/game/*.cpp
       ${CMAKE_SOURCE_DIR}/game/*.h ${CMAKE_SOURCE_DIR}/engine/*.cpp ${CMAKE_SOURCE_DIR}/engine/*.h
       ${CMAKE_SOURCE_DIR}/apps/*.cpp ${CMAKE_SOURCE_DIR}/apps/*.h ${CMAKE_SOURCE_DIR}/sdk/*.cpp ${CMAKE_SOURCE_DIR}/sdk/*.h)
  set(fonts ${HL_BAKED_DIR}/Fonts/DejaVuSans.ttf ${HL_BAKED_DIR}/Fonts/DejaVuSans-Bold.ttf
            ${HL_BAKED_DIR}/Fonts/LICENSE.txt)
  add_custom_command(
    OUTPUT ${fonts}
    COMMAND ${HL_SYSTEM_PYTHON} ${CMAKE_SOURCE_DIR}/tools/fonts/subset_fonts.py --source ${CMAKE_SOURCE_DIR}
            --out ${HL_BAKED_DIR}
    DEPENDS ${CMAKE_SOURCE_DIR}/tools/fonts/subset_fonts.py ${text_sources}
    COMMENT "Cutting the fonts to the game's glyphs into ${HL_BAKED_DIR}/Fonts"
    VERBATIM)
  add_custom_target(hl_fonts ALL DEPENDS ${fonts})

  file(GLOB_RECURSE designer_assets CONFIGURE_DEPENDS ${HL_ASSETS_DIR}/*)
  set(compact ${CMAKE_BINARY_DIR}/packed-assets)
  set(compact_stamp ${CMAKE_BINARY_DIR}/packed-assets.stamp)
  add_custom_command(
    OUTPUT ${compact_stamp}
    COMMAND ${HL_SYSTEM_PYTHON} ${CMAKE_SOURCE_DIR}/cmake/compact_json.py ${HL_ASSETS_DIR} ${compact}
    COMMAND ${CMAKE_COMMAND} -E touch ${compact_stamp}
    DEPENDS ${designer_assets} ${CMAKE_SOURCE_DIR}/cmake/compact_json.py
    COMMENT "Compacting the data files for the asset pack"
    VERBATIM)
  add_custom_command(
    OUTPUT ${HL_ASSET_PACK}
    COMMAND ${packer} ${HL_ASSET_PACK} ${compact} ${HL_BAKED_DIR}
    DEPENDS ${packer} ${HL_BAKE_STAMP} ${fonts} ${compact_stamp}
    COMMENT "Packing the assets into ${HL_ASSET_PACK}"
    VERBATIM)
  add_custom_target(hl_asset_pack ALL DEPENDS ${HL_ASSET_PACK})
endfunction()
