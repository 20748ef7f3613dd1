#pragma once
// TEMPORARY during the rename; removed before the session ends.
#include "engine/store/preference_store.h"
namespace hl { using PlayerPrefs = PreferenceStore; }
