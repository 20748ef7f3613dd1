#pragma once
// Preference-store keys of the profile and the catalogues.
namespace hl::Const {

inline constexpr const char* PLAYER_CURRENT_LEVEL = "PLAYER_CURRENT_LEVEL";
inline constexpr const char* PLAYER_COIN = "PLAYER_COIN";
inline constexpr const char* PLAYER_CURRENT_SKIN_ID = "CURRENT_SKIN_ID";
inline constexpr const char* PLAYER_CURRENT_DECORATION_ID = "PLAYER_CURRENT_DECORATION_ID";

}  // namespace hl::Const
