# The browser game: hazard-lane.js + hazard-lane.wasm + hazard-lane.data (the packed assets) and
# our own page (index.html, page.js, page.css) beside them, all in the runtime output folder.
set(HL_WEB_PAGE_DIR ${CMAKE_CURRENT_LIST_DIR})
set(HL_WEB_SITE_DIR ${CMAKE_BINARY_DIR}/site CACHE PATH "Where the browser game is written (scripts/web.sh: build/web)")
set_target_properties(hazard-lane PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${HL_WEB_SITE_DIR})
target_sources(hazard-lane PRIVATE ${HL_WEB_PAGE_DIR}/web_probe.cpp)
target_link_options(hazard-lane PRIVATE
  -flto -Oz
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
  -sENVIRONMENT=web
  # The page starts the game itself, once the save is loaded and the tab holds the save's lock.
  -sINVOKE_RUN=0 -sEXPORTED_RUNTIME_METHODS=callMain,FS,ENV,IDBFS,addRunDependency,removeRunDependency,UTF8ToString
  -lidbfs.js
  # SDL's Web Audio code calls two helpers of emscripten's own library (a file: they start with $).
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${HL_WEB_PAGE_DIR}/sdl_audio_helpers.json
  "SHELL:--preload-file ${HL_WEB_PACKED_ASSETS}@/game/assets"
  "SHELL:--preload-file ${HL_BAKED_DIR}@/game/baked"
  # The text font (cut down, see web_assets.cmake), at the path the desktop reads it from.
  "SHELL:--preload-file ${HL_WEB_FONT_DIR}/DejaVuSans.ttf@${HL_WEB_FONT_SOURCE}/DejaVuSans.ttf"
  "SHELL:--preload-file ${HL_WEB_FONT_DIR}/DejaVuSans-Bold.ttf@${HL_WEB_FONT_SOURCE}/DejaVuSans-Bold.ttf"
  "SHELL:--exclude-file ${HL_BAKED_DIR}/.baked")
set_property(TARGET hazard-lane APPEND PROPERTY LINK_DEPENDS ${HL_BAKE_STAMP} ${HL_WEB_PACKED_STAMP} ${HL_WEB_FONTS})
add_dependencies(hazard-lane hl_web_packed_assets hl_web_fonts)

foreach(file index.html page.js page.css)
  add_custom_command(TARGET hazard-lane POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${HL_WEB_PAGE_DIR}/${file} $<TARGET_FILE_DIR:hazard-lane>/${file})
endforeach()
