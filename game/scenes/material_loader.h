#pragma once
// Materials as data: { "shader": "Standard", "color": "#RRGGBB", "texture": "Textures/Road" }.
// A material file is loaded once and shared by everything that names it.
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/render/material.h"

namespace hl {

MaterialPtr LoadMaterialFile(const std::filesystem::path& file, std::string& error);
// An inline description (the same fields); `where` names it in messages.
MaterialPtr MaterialFromJson(const nlohmann::json& data, const std::string& where, std::string& error);

}  // namespace hl
