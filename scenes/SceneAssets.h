#pragma once
// The shared art of the game scene: materials (the ones the level theme recolours
// among them), background pictures, the special-level textures, effect sprites and
// the sound clips. Made once per process and shared by every load of the scene, as
// asset files would be.
#include <memory>
#include <vector>

#include "platform/engine/MathTypes.h"
#include "scenes/GameSounds.h"
#include "scenes/ThemeBackdrop.h"

namespace engine {
class AudioClip;
class AudioMixer;
class Material;
class Sprite;
class Texture2D;
}  // namespace engine

namespace scenes {

struct SceneAssets {
    // Road, finish and tunnel: recoloured per level.
    std::shared_ptr<engine::Material> platform;
    std::shared_ptr<engine::Material> finish;
    std::shared_ptr<engine::Material> tunnel;
    std::shared_ptr<engine::Material> pit;
    std::shared_ptr<engine::Material> gate;
    std::shared_ptr<engine::Material> vehicle;
    std::shared_ptr<engine::Material> pusher;
    std::shared_ptr<engine::Material> propRed;
    std::shared_ptr<engine::Material> propBlue;
    std::shared_ptr<engine::Material> propGreen;
    std::shared_ptr<engine::Material> coin;
    std::shared_ptr<engine::Material> ribbon;
    std::shared_ptr<engine::Material> barrel;
    std::shared_ptr<engine::Material> rotor;
    std::shared_ptr<engine::Material> droneLight;
    std::shared_ptr<engine::Material> glow;    // see-through halo of a pickup
    std::shared_ptr<engine::Material> ground;  // beside the road
    std::shared_ptr<engine::Material> chestTrim;
    std::shared_ptr<engine::Material> container;
    std::shared_ptr<engine::Material> model;  // white: a model's parts keep their own colours
    std::shared_ptr<engine::Material> drone;
    std::shared_ptr<engine::Material> bonus;
    std::shared_ptr<engine::Material> key;
    std::shared_ptr<engine::Material> treasure;
    // Props of every fifth level; its main texture is drawn from specialTextures.
    std::shared_ptr<engine::Material> special;
    std::vector<std::shared_ptr<engine::Texture2D>> specialTextures;

    std::vector<engine::Color> platformColors;
    std::vector<std::shared_ptr<engine::Sprite>> backgrounds;  // one per platform colour
    std::vector<BackdropLook> backdropLooks;                   // the world of each background
    // The materials each theme paints (BackdropLook::propColors, in this order).
    std::vector<std::shared_ptr<engine::Material>> themedProps;
    std::vector<engine::Color> finishColors;  // one per road-part template
    std::vector<engine::Color> tunnelColors;
    std::vector<engine::Color> skinColors;                               // skins 0 to 5
    std::vector<std::shared_ptr<engine::Sprite>> treasureEffectSprites;  // 0 cash, 1 coins

    std::shared_ptr<engine::AudioMixer> mixer;
    GameSounds clips;
};

const SceneAssets& Assets();

}  // namespace scenes
