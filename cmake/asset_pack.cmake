# The two build steps after the bake, shared by every build (desktop, browser, cross builds):
# - the fonts: Debian's DejaVu Sans cut to the glyphs the game writes, with its licence, into the
#   baked assets (Fonts/); cut again when a data file or a source file changes (a new text may
#   bring a new character), about a second;
# - the asset pack ${HL_ASSET_PACK}: the designer's assets and the baked ones in one file
#   (tools/pack), what the installed game, the browser build and a phone read.
# `packer` is the hl-pack to run: the target, or a host executable when the build's own cannot
# run on this machine. Needs ${HL_BAKE_STAMP} (the bake's output). `DESIGNER folder stamp` packs
# another copy of the designer's assets (made by the step that writes `stamp`) in their place.
function(hl_add_fonts_and_pack packer)
  cmake_parse_arguments(ARG "" "" "DESIGNER" ${ARGN})
  set(designer_folder ${HL_ASSETS_DIR})
  file(GLOB_RECURSE designer_assets CONFIGURE_DEPENDS ${HL_ASSETS_DIR}/*)
  if(ARG_DESIGNER)
    list(GET ARG_DESIGNER 0 designer_folder)
    list(GET ARG_DESIGNER 1 designer_stamp)
    list(APPEND designer_assets ${designer_stamp})
  endif()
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

  add_custom_command(
    OUTPUT ${HL_ASSET_PACK}
    COMMAND ${packer} ${HL_ASSET_PACK} ${designer_folder} ${HL_BAKED_DIR}
    DEPENDS ${packer} ${HL_BAKE_STAMP} ${fonts} ${designer_assets}
    COMMENT "Packing the assets into ${HL_ASSET_PACK}"
    VERBATIM)
  add_custom_target(hl_asset_pack ALL DEPENDS ${HL_ASSET_PACK})
endfunction()
