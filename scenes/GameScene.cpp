/*
 * Assembles the playable scene in one call. The vehicle and the camera rig are spawned first,
 * because the camera, the road generator, the backdrop and the canvas all take references to them.
 * The world and sound objects follow. The flow controller comes last and gets its prop styles and
 * textures before the canvas is wired to it. Components are linked by plain pointers to one
 * another, so the order of creation is the order of dependency.
 */
#include "scenes/GameScene.h"

#include "core/GameManager.h"
#include "gameplay/CameraFollow.h"
#include "gameplay/LevelGenerator.h"
#include "gameplay/LevelTheme.h"
#include "gameplay/Music.h"
#include "gameplay/MusicManager.h"
#include "gameplay/Player.h"
#include "gameplay/SoundManager.h"
#include "platform/engine/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Image.h"
#include "platform/engine/Material.h"
#include "scenes/GameCanvas.h"
#include "scenes/PropTemplates.h"
#include "scenes/RoadTemplates.h"
#include "scenes/SceneAssets.h"
#include "scenes/SceneKit.h"
#include "scenes/ThemeBackdrop.h"
#include "scenes/VehicleTemplate.h"

namespace scenes {

namespace {

using engine::GameObject;

// Where props that leave the road come to rest, out of play.
constexpr float kGroundDepth = -12;

// Places the copy unrotated at the player's start point. The vehicle and the camera rig both come
// through here, so they begin at the same position.
GameObject& Spawn(engine::Engine& engine, const engine::Template& source, const char* name) {
    GameObject& object = engine.Instantiate(source, GameManager::kPlayerStart, engine::Quaternion::Identity());
    object.name = name;
    return object;
}

void BuildSound(engine::Engine& engine) {
    const SceneAssets& art = Assets();
    GameObject& sound = engine.CreateObject("Sound Manager");
    auto& source = sound.AddComponent<engine::AudioSource>();
    source.outputMixer = art.mixer;
    source.outputGroup = "Sound";
    auto& manager = sound.AddComponent<SoundManager>();
    manager.mainMixer = art.mixer;
    manager.audioSource = &source;
    const GameSounds& clips = art.clips;
    // The cast assigns just the SoundEffectClips part of the manager, so the mixer and source set
    // above stay as they are. The music clip is not in that part and goes to its own audio source
    // below.
    static_cast<SoundEffectClips&>(manager) = clips;

    // One music object lives across scene loads; the copy made by a later load goes.
    GameObject& music = engine.CreateObject(kMusicName);
    music.MarkSurvivesSceneLoad();
    music.AddComponent<Music>();
    auto& player = music.AddComponent<engine::AudioSource>();
    player.clip = clips.music;
    player.loop = true;
    player.playOnAwake = true;
    player.outputMixer = art.mixer;
    player.outputGroup = "Music";
    music.AddComponent<MusicManager>().audioSource = &player;
}

void BuildWorld(engine::Engine& engine, GameObject& player, GameObject& rig) {
    const SceneAssets& art = Assets();
    GameObject& ground = engine.CreateObject("Ground");
    // The slab is 1 thick, so its centre sits half a unit below kGroundDepth: centre -12.5 puts
    // the top face at -12.
    CastsNoShadow(SolidBlock(ground, "Ground Slab", {0, kGroundDepth - 0.5f, 150}, {400, 1, 700}, art.ground));
    BuildFields(ground);

    GameObject& generatorObject = engine.CreateObject("Level Generator");
    auto& generator = generatorObject.AddComponent<LevelGenerator>();
    generator.platformList = RoadPartTemplates();
    generator.fakeTransitionPlatform = OpeningPieceTemplate();
    generator.transitionPlatform = ClosingPieceTemplate();
    generator.resetTransforms = {&player, &rig};

    GameObject& themeObject = engine.CreateObject("Level Theme");
    auto& theme = themeObject.AddComponent<LevelTheme>();
    theme.platformColors = art.platformColors;
    // One entry is made for each finish colour, and the tunnel colours repeat when they run out:
    // with 5 finish and 3 tunnel colours, entry 3 takes tunnel colour 0. The tunnel list must not
    // be empty while there are finish colours, as its size is the divisor.
    for (size_t i = 0; i < art.finishColors.size(); ++i) {
        DoubleColor colours;
        colours.finishColor = art.finishColors[i];
        colours.tunnelColor = art.tunnelColors[i % art.tunnelColors.size()];
        theme.transitionColors.push_back(colours);
    }
    theme.platformMaterial = art.platform;
    theme.finishMaterial = art.finish;
    theme.tunnelMaterial = art.tunnel;
    theme.bgSprList = art.backgrounds;
    GameObject& background = engine.CreateObject("Background");
    theme.bgImage = &background.AddComponent<engine::Image>();
    AddThemeBackdrop(background, rig);
}

}  // namespace

void BuildGameScene(engine::Engine& engine) {
    GameObject& player = Spawn(engine, VehicleTemplate(), kPlayerName);
    GameObject& rig = Spawn(engine, CameraRigTemplate(), kCameraRigName);
    // The result is used unchecked, so the rig template must carry a CameraFollow, just as the
    // vehicle template must carry the Player that the canvas call dereferences.
    auto* follow = rig.GetComponent<CameraFollow>();
    follow->target = &player;
    follow->player = player.GetComponent<Player>();

    BuildWorld(engine, player, rig);
    BuildSound(engine);

    GameObject& flowObject = engine.CreateObject(kGameManagerName);
    auto& game = flowObject.AddComponent<GameManager>();
    game.styleData = PropStyles();
    game.specialMat = Assets().special;
    game.specialTextureList = Assets().specialTextures;
    BuildGameCanvas(engine, game, *player.GetComponent<Player>());
}

}  // namespace scenes
