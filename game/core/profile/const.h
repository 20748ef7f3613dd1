#pragma once
// Preference-store keys of the profile and the catalogues. A skin or decoration key is the
// prefix followed by the id in plain decimal ("PLAYER_SKIN_5", "PLAYER_SKIN_UNLOCK_AD_NUM19").
namespace hl::Const {

inline constexpr const char* PLAYER_CURRENT_LEVEL = "PLAYER_CURRENT_LEVEL";
inline constexpr const char* PLAYER_COIN = "PLAYER_COIN";
inline constexpr const char* PLAYER_CURRENT_SKIN_ID = "CURRENT_SKIN_ID";
// Coins a claim has promised and the game has not yet added (present only between the two).
inline constexpr const char* PLAYER_PENDING_COIN = "PLAYER_PENDING_COIN";
inline constexpr const char* PLAYER_SKIN = "PLAYER_SKIN_";
inline constexpr const char* PLAYER_SKIN_UNLOCK_AD_NUM = "PLAYER_SKIN_UNLOCK_AD_NUM";  // no separator before the id
inline constexpr const char* PLAYER_DECORATION = "PLAYER_DECORATION_";
inline constexpr const char* PLAYER_CURRENT_DECORATION_ID = "PLAYER_CURRENT_DECORATION_ID";

}  // namespace hl::Const
