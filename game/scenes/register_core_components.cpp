// Data-file fields of the run's components: flow controller, car, camera, level builder,
// sound.
#include "engine/path/bezier_path.h"
#include "engine/resources/component_registry.h"
#include "engine/resources/resources.h"
#include "game/core/sound/audio_manager.h"
#include "game/core/run/camera_ctrl.h"
#include "game/core/run/game_manager.h"
#include "game/core/level/level_manager.h"
#include "game/core/hazards/path_follower.h"
#include "game/core/run/player.h"
#include "game/core/run/player_collide.h"
#include "game/core/run/player_manager.h"
#include "game/core/level/world_manager.h"
#include "game/scenes/register_game_components.h"
#include "game/scenes/scene_fields.h"

namespace hl {

namespace {

// Without the key the list keeps what it had. With it, the list is replaced by the file's paths in
// their order, because WorldManager pairs them with its scenery sets by count.
void ReadTexturePaths(FieldReader& r, std::string_view key, std::vector<std::string>& paths) {
  const nlohmann::json* j = r.Raw(key);
  if (!j) return;
  if (!j->is_array()) return r.Error(key, "an array of texture paths, one per scenery set");
  // Cleared only once the value is known to be an array, so a value of the wrong shape leaves the
  // old list alone.
  paths.clear();
  for (size_t i = 0; i < j->size(); ++i) {
    // The message names the entry, for example "groundTextures[2]". The paths before it are
    // already in the list at that point.
    if (!(*j)[i].is_string()) return r.Error(std::string(key) + "[" + std::to_string(i) + "]", "a texture path");
    paths.push_back((*j)[i].get<std::string>());
  }
}

// Reads three levels: an array of scenery sets, each an array of groups, each with a weight and a
// list of template paths. The templates are loaded during the read, so a path that does not load
// is reported with its place in the file.
void ReadWorlds(FieldReader& r, std::string_view key, std::vector<World>& worlds) {
  const nlohmann::json* j = r.Raw(key);
  if (!j) return;
  if (!j->is_array()) return r.Error(key, "an array of scenery sets");
  worlds.clear();
  for (size_t w = 0; w < j->size(); ++w) {
    const auto& groups = (*j)[w];
    // Builds the place shown in messages: "worlds[1]" for the second set, "worlds[1][0]" for its
    // first group, and "worlds[1][0].items" for that group's templates.
    const std::string where = std::string(key) + "[" + std::to_string(w) + "]";
    if (!groups.is_array()) return r.Error(where, "an array of groups { \"weight\": n, \"items\": [\"@...\"] }");
    World world;
    for (size_t g = 0; g < groups.size(); ++g) {
      const auto& group = groups[g];
      const std::string gwhere = where + "[" + std::to_string(g) + "]";
      // On a value that is not an object, find gives end(), so both lookups can come before the
      // is_object test below.
      auto weight = group.find("weight");
      auto items = group.find("items");
      // The order matters: each iterator is compared with end() before it is used. A weight of 0
      // passes, while -1 and 2.5 are refused. A group needs at least one item, but a set with no
      // groups at all is accepted.
      if (!group.is_object() || weight == group.end() || !weight->is_number_integer() || weight->get<int>() < 0 ||
          items == group.end() || !items->is_array() || items->empty())
        return r.Error(gwhere, "{ \"weight\": a whole number of 0 or more, \"items\": [\"@template\", ...] }");
      WorldItemGroup wig;
      wig.weight = weight->get<int>();
      for (const auto& item : *items) {
        if (!item.is_string()) return r.Error(gwhere + ".items", "template paths \"@Folder/Name\" of loadable templates");
        std::string whyNot;
        // The reason LoadTemplate puts in whyNot goes into the message in parentheses. If it gives
        // none, the message text is left empty.
        TemplateRef t = Resources::LoadTemplate(TemplatePath(item.get<std::string>()), &whyNot);
        if (!t)
          return r.BrokenReference(gwhere + ".items", whyNot.empty() ? "" : "template paths \"@Folder/Name\" of loadable templates (" + whyNot + ")");
        // Items are kept in file order without removing repeats, so a template listed twice is in
        // the group twice.
        wig.groups.push_back(t);
      }
      world.worldItemGroups.push_back(std::move(wig));
    }
    // A set is added only after all its groups have been read. An error in the third set leaves
    // the first two in the list and nothing of the third.
    worlds.push_back(std::move(world));
  }
}

}  // namespace

void RegisterCoreComponents() {
  ComponentRegistry::Register<GameManager>("GameManager", {
      {"levelManager", &GameManager::levelManager},
      {"playerManager", &GameManager::playerManager},
      {"cameraCtrl", &GameManager::cameraCtrl},
  });
  // The key "setBySpeed" starts with a small letter although the member is SetBySpeed. endOfPath
  // is given as one of the three words listed here and not as a number.
  ComponentRegistry::Register<PathFollower>("PathFollower", {
      {"roadPath", &PathFollower::roadPath},
      {"endOfPath", &PathFollower::endOfPath,
       [](FieldReader& r, std::string_view key, EndOfPathInstruction& out) {
         r.ReadEnum(key, out,
                    {{"Loop", EndOfPathInstruction::Loop}, {"Reverse", EndOfPathInstruction::Reverse},
                     {"Stop", EndOfPathInstruction::Stop}});
       }},
      {"speed", &PathFollower::speed},
      {"setBySpeed", &PathFollower::SetBySpeed},
  });
  ComponentRegistry::Register<Player>("Player");
  ComponentRegistry::Register<PlayerCollide>("PlayerCollide");
  ComponentRegistry::Register<PlayerManager>("PlayerManager", {
      {"playerTemplate", &PlayerManager::playerTemplate},
  });
  ComponentRegistry::Register<CameraCtrl>("CameraCtrl", {
      {"followDir", &CameraCtrl::followDir},
      {"followDis", &CameraCtrl::followDis},
      {"followInterpolation", &CameraCtrl::followInterpolation},
      {"lookAtInterpolation", &CameraCtrl::lookAtInterpolation},
  });
  // mat_Obstacle goes through ReadMaterial, while the templates and the links to other components
  // use the registry's standard reading.
  ComponentRegistry::Register<LevelManager>(
      "LevelManager",
      {
          {"worldManager", &LevelManager::worldManager},
          {"roadStartTemplate", &LevelManager::roadStartTemplate},
          {"roadEndTemplate", &LevelManager::roadEndTemplate},
          {"finishLineTemplate", &LevelManager::finishLineTemplate},
          {"rewardBoxTemplate", &LevelManager::rewardBoxTemplate},
          {"reachFinalEffectTemplate", &LevelManager::reachFinalEffectTemplate},
          {"moneyPileTemplate", &LevelManager::moneyPileTemplate},
          {"roadsTemplates", &LevelManager::roadsTemplates},
          {"obstacleTemplates", &LevelManager::obstacleTemplates},
          {"mat_Obstacle", &LevelManager::mat_Obstacle, ReadMaterial},
      },
      [](LevelManager& c, FieldReader& r) {
        // Five roads with four hazard layouts are reported here. The check is skipped after a
        // broken reference, so that one failed template does not bring a second message about the
        // counts.
        if (c.roadsTemplates.size() != c.obstacleTemplates.size() && !r.HasBrokenReference())
          r.Error("obstacleTemplates", "one hazard layout per road (as many entries as roadsTemplates)");
      });
  ComponentRegistry::Register<WorldManager>(
      "WorldManager",
      {
          {"Interval", &WorldManager::Interval},
          {"disOffset", &WorldManager::disOffset},
          {"worlds", &WorldManager::worlds, ReadWorlds},
          {"groundTextures", &WorldManager::groundTextures, ReadTexturePaths},
      },
      [](WorldManager& c, FieldReader& r) {
        // Zero is refused along with negative values, because the spacing has to be a real
        // distance.
        if (c.Interval <= 0) r.Error("Interval", "a spacing greater than 0");
        // Leaving out the ground textures altogether is allowed. Once there are some, three
        // scenery sets need exactly three of them.
        if (!c.groundTextures.empty() && c.groundTextures.size() != c.worlds.size())
          r.Error("groundTextures", "one ground texture per scenery set (as many entries as worlds)");
      });
  ComponentRegistry::Register<AudioManager>("AudioManager", {
      {"audioSource", &AudioManager::audioSource},
  });
}

}  // namespace hl
