#pragma once
// The in-place clients' runtime: the one call the app loop makes each frame, the data folder
// of the analytics clients, and a full reset for tests.
#include <filesystem>

namespace hl::sdk {

// Runs the clients for `seconds` of the platform's clock: the Facebook initialisation, the ad
// overlay's countdowns and auto-closes, every ad callback that has come due, then the plug-ins'
// messages (in that order). The app loop calls it on the main thread with each logic step's length while the game
// runs, and with wall time while the game is paused (an ad covering the game still counts
// down and closes).
void TickClients(double seconds);
// The same for one step of the game clock (hl::Time::unscaledDeltaTime): tests.
void TickClients();

// Registers the desktop stand-ins of the plug-ins the clients reach through the Java bridge
// (the MoPub native splash). Call after the Java bridge has its built-in classes.
void RegisterPlugins();

// Where the analytics clients write "analytics.jsonl" (see AnalyticsLog).
void SetDataFolder(const std::filesystem::path& folder);

// Back to a fresh start: no pending callbacks, nothing on screen, clients uninitialised,
// default settings, the in-memory analytics log cleared and no data folder.
void ResetClients();

}  // namespace hl::sdk
