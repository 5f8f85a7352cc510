/*
 * Builds the materials, generated textures, colour lists, scenery meshes, audio mixer and sound
 * clips that the scene builders draw on. Small helpers wrap a colour in a material, or two colours
 * in a gradient texture and sprite, and one long function fills a single struct with the results.
 * That struct is created on the first request and then handed out by const reference for the rest
 * of the process. Its members are largely shared pointers, so everything built from it refers to
 * the same materials, and a recolour of one shows wherever it is used.
 */
#include "scenes/SceneAssets.h"

#include <string>

#include "platform/engine/AudioClip.h"
#include "platform/engine/AudioMixer.h"
#include "platform/engine/Material.h"
#include "platform/engine/Palette.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/Texture2D.h"
#include "scenes/GameSounds.h"
#include "scenes/SceneryMeshes.h"

namespace scenes {

namespace {

// Each call makes a separate material, even for equal colours. Finish, tunnel, coin, special and
// model all start white, yet tinting one leaves the others alone.
std::shared_ptr<engine::Material> Paint(const std::string& name, engine::Color color) {
    auto material = std::make_shared<engine::Material>();
    material->name = name;
    material->SetColor(color);
    return material;
}

// A small vertical gradient between two colours.
std::shared_ptr<engine::Texture2D> Gradient(const std::string& name, engine::Color bottom, engine::Color top) {
    constexpr int kSize = 8;
    auto texture = std::make_shared<engine::Texture2D>(kSize, kSize);
    texture->name = name;
    for (int y = 0; y < kSize; ++y) {
        // The cast avoids integer division, which would give 0 for every row but the last.
        // Dividing by kSize - 1 makes row 0 exactly the bottom colour and row 7 exactly the top.
        const float t = static_cast<float>(y) / (kSize - 1);
        // Alpha is fixed at 1, whatever the two inputs carry. For a green channel going from 0.7
        // to 0.9, row 3 has t = 3/7, about 0.43, and so gets about 0.79.
        const engine::Color mixed{bottom.r + (top.r - bottom.r) * t, bottom.g + (top.g - bottom.g) * t,
                                  bottom.b + (top.b - bottom.b) * t, 1};
        for (int x = 0; x < kSize; ++x) texture->SetPixel(x, y, engine::Texture2D::ToColor32(mixed));
    }
    texture->Apply();
    return texture;
}

std::shared_ptr<engine::Sprite> Picture(const std::string& name, engine::Color bottom, engine::Color top) {
    return std::make_shared<engine::Sprite>(name, Gradient(name, bottom, top));
}

// Must not reach Assets(), directly or through anything it calls: the static there is still being
// initialised, and re-entering it is undefined behaviour.
SceneAssets Make() {
    SceneAssets a;
    a.platform = Paint("Platform", {0.55f, 0.6f, 0.7f, 1});
    a.finish = Paint("Finish", engine::Color::White());
    a.tunnel = Paint("Tunnel", engine::Color::White());
    a.pit = Paint("Pit", {0.2f, 0.22f, 0.28f, 1});
    a.gate = Paint("Gate", {0.95f, 0.8f, 0.2f, 1});
    a.vehicle = Paint("Vehicle", {0.95f, 0.55f, 0.1f, 1});
    a.pusher = Paint("Pusher", {0.62f, 0.66f, 0.72f, 1});  // steel
    a.propRed = Paint("Prop Red", {0.9f, 0.25f, 0.25f, 1});
    a.propBlue = Paint("Prop Blue", {0.25f, 0.45f, 0.95f, 1});
    a.propGreen = Paint("Prop Green", {0.3f, 0.85f, 0.35f, 1});
    a.coin = Paint("Coin", engine::Color::White());  // the coin's model is gold itself
    a.container = Paint("Container", {0.6f, 0.4f, 0.9f, 1});
    const engine::Palette& palette = engine::Palette::Shared();
    a.ribbon = Paint("Ribbon", palette.Get("redDark"));
    a.barrel = Paint("Barrel", palette.Get("orange"));
    a.rotor = Paint("Rotor", palette.Get("grey"));
    a.droneLight = Paint("Drone Light", palette.Get("red"));
    // A copy, so lowering its alpha leaves the shared palette's cyan opaque.
    engine::Color glow = palette.Get("cyan");
    glow.a = 0.3f;
    a.glow = Paint("Glow", glow);
    a.ground = Paint("Ground", palette.Get("ground"));
    a.chestTrim = Paint("Chest Trim", palette.Get("gold"));
    a.drone = Paint("Drone", {0.2f, 0.2f, 0.2f, 1});
    a.bonus = Paint("Bonus", {0.2f, 0.95f, 0.95f, 1});
    a.key = Paint("Key", {1, 0.9f, 0.3f, 1});
    a.treasure = Paint("Treasure", {0.85f, 0.5f, 0.15f, 1});
    a.special = Paint("Special", engine::Color::White());
    a.model = Paint("Model", engine::Color::White());
    // Copies of the pointers set above, so this has to follow those assignments or the entries
    // would be null. The order matches the five colours in each propColors row below; reorder both
    // together.
    a.themedProps = {a.propRed, a.propBlue, a.propGreen, a.container, a.barrel};
    a.specialTextures = {Gradient("Special Candy", {1, 0.4f, 0.7f, 1}, {1, 0.9f, 0.95f, 1}),
                         Gradient("Special Mint", {0.2f, 0.8f, 0.6f, 1}, {0.9f, 1, 0.95f, 1}),
                         Gradient("Special Gold", {0.9f, 0.6f, 0.1f, 1}, {1, 0.95f, 0.6f, 1})};

    // The first entry repeats the colour a.platform starts with, as the first of skinColors does
    // for a.vehicle.
    a.platformColors = {{0.55f, 0.6f, 0.7f, 1},
                        {0.6f, 0.75f, 0.55f, 1},
                        {0.75f, 0.6f, 0.55f, 1},
                        {0.55f, 0.7f, 0.75f, 1},
                        {0.7f, 0.6f, 0.75f, 1}};
    // One world per background picture: the picture is its sky, from the horizon up.
    const auto look = [&palette](const char* name, const char* theme) {
        // Palette names are made from the theme: "meadow" reads "meadowHorizon", "meadowSky" and
        // "meadowGround". The first look is written out because its names do not follow that
        // pattern.
        const std::string key(theme);
        const engine::Color horizon = palette.Get(key + "Horizon"), sky = palette.Get(key + "Sky");
        return BackdropLook{Picture(name, horizon, sky), horizon, sky, palette.Get(key + "Ground")};
    };
    a.backdropLooks = {BackdropLook{Picture("Background Sky", palette.Get("skyHorizon"), palette.Get("skyTop")),
                                    palette.Get("skyHorizon"), palette.Get("skyTop"), palette.Get("ground")},
                       look("Background Meadow", "meadow"), look("Background Dusk", "dusk"),
                       look("Background Lagoon", "lagoon"), look("Background Lilac", "lilac")};
    // Blocks, cans, pyramids, crates and barrels of each theme: red and blue on every
    // road; the rest picked away from the theme's road and ground.
    const engine::Color red{0.9f, 0.2f, 0.25f, 1}, blue{0.2f, 0.4f, 0.95f, 1}, yellow{1, 0.85f, 0.15f, 1};
    const engine::Color green{0.3f, 0.85f, 0.35f, 1}, magenta{0.85f, 0.2f, 0.75f, 1}, purple{0.6f, 0.4f, 0.9f, 1};
    const engine::Color violet{0.5f, 0.25f, 0.85f, 1}, wood{0.55f, 0.33f, 0.18f, 1}, orange{1, 0.6f, 0.12f, 1};
    const std::vector<std::vector<engine::Color>> propColors = {{red, blue, yellow, wood, orange},
                                                                {red, blue, magenta, purple, wood},
                                                                {red, blue, yellow, violet, orange},
                                                                {red, blue, green, wood, orange},
                                                                {red, blue, yellow, wood, orange}};
    // Row i belongs to look i. The rows differ in length (5, 5, 4, 3 and 4), so an index into one
    // must be bounded by that row's own size.
    const std::vector<std::vector<MeshPtr>> scenery = {
        {PineTreeMesh(), RoundTreeMesh(), FenceMesh(), PineTreeMesh(), RockMesh()},
        {FenceMesh(), RoundTreeMesh(), HouseMesh(), FenceMesh(), HillMesh()},
        {HillMesh(), PineTreeMesh(), HouseMesh(), PineTreeMesh()},
        {PalmMesh(), RockMesh(), PalmMesh()},
        {BlossomTreeMesh(), RockMesh(), HillMesh(), BlossomTreeMesh()}};
    // Stops at the shortest of the three lists. A sixth look without its own rows would keep the
    // propColors and scenery it was constructed with.
    for (size_t i = 0; i < a.backdropLooks.size() && i < propColors.size() && i < scenery.size(); ++i) {
        a.backdropLooks[i].propColors = propColors[i];
        a.backdropLooks[i].scenery = scenery[i];
    }
    // Same order and same sprites as the looks, so one index selects a picture here and its
    // matching world there.
    for (const BackdropLook& backdrop : a.backdropLooks) a.backgrounds.push_back(backdrop.picture);
    a.finishColors = {{1, 1, 1, 1}, {1, 0.9f, 0.4f, 1}};
    a.tunnelColors = {{0.3f, 0.3f, 0.4f, 1}, {0.45f, 0.25f, 0.3f, 1}};
    a.skinColors = {{0.95f, 0.55f, 0.1f, 1}, {0.9f, 0.2f, 0.2f, 1}, {0.2f, 0.6f, 0.95f, 1},
                    {0.3f, 0.8f, 0.3f, 1},   {0.7f, 0.3f, 0.9f, 1}, {0.15f, 0.15f, 0.15f, 1}};
    a.treasureEffectSprites = {Picture("Icon Cash", {0.2f, 0.7f, 0.3f, 1}, {0.5f, 0.9f, 0.5f, 1}),
                               Picture("Icon Coins", {0.9f, 0.7f, 0.1f, 1}, {1, 0.9f, 0.4f, 1})};

    a.mixer = std::make_shared<engine::AudioMixer>("Main Mixer");
    a.mixer->ExposeParameter("SoundState");
    a.mixer->ExposeParameter("MusicState");
    // The second argument repeats a parameter name exposed above; keep the spellings identical.
    a.mixer->AddGroup("Sound", "SoundState");
    a.mixer->AddGroup("Music", "MusicState");

    a.clips = GameSounds::Load();
    return a;
}

}  // namespace

// Construction happens on the first call, so the palette lookups and the sound loading run then.
// Later calls return the same object.
const SceneAssets& Assets() {
    static const SceneAssets assets = Make();
    return assets;
}

}  // namespace scenes
