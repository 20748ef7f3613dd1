# hl_gltf: glTF model loading (tinygltf, whose implementation is compiled into
# gltf_mesh_loader.cpp only). Included by whichever CMakeLists needs it first.
include_guard(GLOBAL)

add_library(hl_gltf ${CMAKE_CURRENT_LIST_DIR}/gltf_mesh_loader.cpp)
target_include_directories(hl_gltf PRIVATE ${CMAKE_SOURCE_DIR})
# Debian ships tinygltf as a header (/usr/include/tiny_gltf.h, which includes
# <nlohmann/json.hpp>); image decoding is switched off in the .cpp, so stb is not needed.
target_link_libraries(hl_gltf PUBLIC hl_base hl_platform PRIVATE nlohmann_json::nlohmann_json)
