# The libraries of the browser build (emscripten), in place of the desktop's find_package calls.
# scripts/web.sh builds SDL2, FreeType, SDL2_ttf, Bullet and SQLite with emscripten into
# HL_WEB_PREFIX and links the header-only libraries Debian installs (glm, nlohmann-json,
# tinygltf, stb, CLI11) into its include folder, so no host header folder is ever searched.
set(HL_WEB_PREFIX "" CACHE PATH "Where scripts/web.sh installed the emscripten builds of the libraries")
if(NOT HL_WEB_PREFIX OR NOT EXISTS ${HL_WEB_PREFIX}/lib/libSDL2.a)
  message(FATAL_ERROR "HL_WEB_PREFIX (${HL_WEB_PREFIX}) holds no emscripten libraries: build with scripts/web.sh")
endif()
set(HL_WEB_INCLUDE ${HL_WEB_PREFIX}/include)
set(HL_WEB_LIB ${HL_WEB_PREFIX}/lib)

function(hl_web_interface name)
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  set_target_properties(${name} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${HL_WEB_INCLUDE};${ARGN}")
endfunction()

hl_web_interface(glm::glm)
hl_web_interface(nlohmann_json::nlohmann_json)
hl_web_interface(CLI11::CLI11)
hl_web_interface(Threads::Threads)  # one thread in the browser: nothing to link

hl_web_interface(SDL2::SDL2 ${HL_WEB_INCLUDE}/SDL2)
set_property(TARGET SDL2::SDL2 PROPERTY INTERFACE_LINK_LIBRARIES ${HL_WEB_LIB}/libSDL2.a)
hl_web_interface(PkgConfig::SDL2_TTF ${HL_WEB_INCLUDE}/SDL2)
set_property(TARGET PkgConfig::SDL2_TTF PROPERTY INTERFACE_LINK_LIBRARIES
  ${HL_WEB_LIB}/libSDL2_ttf.a ${HL_WEB_LIB}/libfreetype.a ${HL_WEB_LIB}/libSDL2.a)
hl_web_interface(SQLite::SQLite3)
set_property(TARGET SQLite::SQLite3 PROPERTY INTERFACE_LINK_LIBRARIES ${HL_WEB_LIB}/libsqlite3.a)
# WebGL 2 is OpenGL ES 3.0: emscripten's own GL library, chosen by the link flags.
hl_web_interface(PkgConfig::GLES)
hl_web_interface(PkgConfig::EGL)

set(BULLET_INCLUDE_DIRS ${HL_WEB_INCLUDE}/bullet)
set(BULLET_LIBRARIES ${HL_WEB_LIB}/libBulletDynamics.a ${HL_WEB_LIB}/libBulletCollision.a ${HL_WEB_LIB}/libLinearMath.a)

# Debian's libstb is a compiled library; here its two parts the engine uses are compiled in.
add_library(hl_web_stb STATIC ${CMAKE_SOURCE_DIR}/engine/render/web/stb_library.c)
target_include_directories(hl_web_stb SYSTEM PUBLIC ${HL_WEB_INCLUDE}/stb)
add_library(PkgConfig::STB ALIAS hl_web_stb)

# libc++ 13 lacks <coroutine>: the shim folder brings the coroutines TS in under std.
include_directories(BEFORE SYSTEM ${CMAKE_SOURCE_DIR}/engine/platform/web/include)
add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-fcoroutines-ts> $<$<COMPILE_LANGUAGE:CXX>:-Wno-deprecated-experimental-coroutine>)
# Whole-program optimisation: the link sees every function of ours at once (with -Oz there,
# apps/hazard-lane/web/web_page.cmake), 0.2 MB less to download than -Os alone.
add_compile_options(-flto)

# Catching exceptions is off in emscripten unless asked for; the data loaders rely on it.
set(HL_WEB_EXCEPTIONS "-fwasm-exceptions" CACHE STRING "How exceptions are compiled in the browser build")
add_compile_options(${HL_WEB_EXCEPTIONS})
add_link_options(${HL_WEB_EXCEPTIONS})

# The baker runs at build time, so it is the host's build (scripts/web.sh makes it).
set(HL_HOST_BAKER "" CACHE FILEPATH "The asset baker built for this machine")
