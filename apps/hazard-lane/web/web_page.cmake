# The browser game: hazard-lane.js + hazard-lane.wasm + hazard-lane.data (the asset pack) and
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
  # The one asset pack every build reads (page.js passes --assets /game/hazard-lane.pack).
  "SHELL:--preload-file ${HL_ASSET_PACK}@/game/hazard-lane.pack")
set_property(TARGET hazard-lane APPEND PROPERTY LINK_DEPENDS ${HL_ASSET_PACK})

foreach(file index.html page.js page.css)
  add_custom_command(TARGET hazard-lane POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${HL_WEB_PAGE_DIR}/${file} $<TARGET_FILE_DIR:hazard-lane>/${file})
endforeach()
