#include "scenes/RoadTemplates.h"

#include <functional>
#include <string>

#include "gameplay/BonusSpawner.h"
#include "gameplay/CameraFollow.h"
#include "gameplay/Finish.h"
#include "gameplay/KeyItem.h"
#include "gameplay/Player.h"
#include "gameplay/PropSpawner.h"
#include "gameplay/Rotating.h"
#include "gameplay/ScoreCounter.h"
#include "gameplay/StartCounter.h"
#include "gameplay/TreItem.h"
#include "platform/engine/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/Palette.h"
#include "platform/engine/ParticleEffect.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Text.h"
#include "platform/engine/WorldCanvas.h"
#include "platform/physics/BoxCollider.h"
#include "scenes/Bobbing.h"
#include "scenes/BonusTemplates.h"
#include "scenes/GateFeedback.h"
#include "scenes/PropTemplates.h"
#include "scenes/SceneArt.h"
#include "scenes/SceneAssets.h"
#include "scenes/SceneKit.h"
#include "scenes/ThemedScenery.h"

namespace scenes {

namespace {

using engine::GameObject;
using engine::Template;
using engine::Vector3;

constexpr float kRoadFriction = 0.8f;
constexpr float kCounterPixelsPerUnit = 100;
// Ahead of the level's last piece, up to the horizon, so the view through the tunnel
// ends in ground and sky. As wide as the fields, level with them and of their colour,
// so where both lie it does not matter which one the depth test keeps.
constexpr float kFarGroundLength = 1000;
constexpr float kFarGroundHalfWidth = 400;
// Far enough before the barrier that the camera, looking down, sees all of it.
constexpr float kCounterBeforeBarrier = 1.2f;
constexpr float kRoadWidth = 2 * kRoadHalfWidth;

// A slab of road whose top is at y = 0, from z0 to z1; the fields lie beside it.
void Road(GameObject& piece, const std::string& name, float z0, float z1) {
    CastsNoShadow(SolidBlock(piece, name, {0, -0.5f * kPitDepth, 0.5f * (z0 + z1)}, {kRoadWidth, kPitDepth, z1 - z0},
                             Assets().platform, true, kRoadFriction));
}

GameObject& Confetti(GameObject& parent) {
    GameObject& confetti = Child(parent, "Confetti", {0, 3, 0});
    auto& effect = confetti.AddComponent<engine::ParticleEffect>();
    effect.duration = 1.8f;
    effect.stopAction = engine::ParticleEffect::StopAction::Disable;
    effect.size = 11;
    effect.particleSize = 0.2f;
    effect.particleCount = 64;
    effect.gravity = 2.5f;
    const engine::Palette& palette = engine::Palette::Shared();
    effect.colors = {palette.Get("red"),  palette.Get("gold"),   palette.Get("blue"), palette.Get("green"),
                     palette.Get("pink"), palette.Get("purple"), palette.Get("white")};
    confetti.SetActive(false);
    return confetti;
}

// Where a counted prop vanishes: a quick golden burst.
const Template& PropPop() {
    static const Template pop("Prop Pop", [](GameObject& root) {
        auto& effect = root.AddComponent<engine::ParticleEffect>();
        effect.duration = 0.5f;
        effect.size = 1.4f;
        effect.particleCount = 12;
        effect.color = engine::Palette::Shared().Get("goldLight");
    });
    return pop;
}

// The pit at the end of a part, its barrier, and the counting zone over both.
ScoreCounter& Gate(GameObject& piece) {
    const SceneAssets& art = Assets();
    const float pitMiddle = 0.5f * (kPitStart + kPitEnd);
    const float pitLength = kPitEnd - kPitStart;
    CastsNoShadow(
        SolidBlock(piece, "Pit Floor", {0, -kPitDepth - 0.5f, pitMiddle}, {kRoadWidth, 1, pitLength}, art.pit));
    for (float side : {-1.0f, 1.0f}) {
        SolidBlock(piece, side < 0 ? "Pit Wall L" : "Pit Wall R",
                   {side * (kRoadHalfWidth + 0.2f), -0.5f * kPitDepth, pitMiddle}, {0.4f, kPitDepth + 0.6f, pitLength},
                   art.pit);
    }

    GameObject& gate = Child(piece, "Gate", {0, 0, kPitEnd + 0.2f});
    GameObject& barrier =
        SolidBlock(gate, "Barrier", {0, -0.5f, 0}, {kRoadWidth + 0.8f, kPitDepth + 2, 0.4f}, art.gate);
    auto& gateAnim = TriggerAnimator(gate, {"Open"}, 0.6f);
    engine::Handle<GameObject> barrierHandle(&barrier);
    // The barrier holds the counted props in the pit until the gate opens.
    gateAnim.AddEvent(
        {.stateName = "Open", .normalizedTime = 0, .functionName = "OpenBarrier", .callback = [barrierHandle] {
             if (barrierHandle) barrierHandle->SetActive(false);
         }});
    for (float side : {-1.0f, 1.0f}) {
        SolidBlock(gate, side < 0 ? "Post L" : "Post R", {side * (kRoadHalfWidth + 0.4f), 1.5f, 0}, {0.4f, 3, 0.4f},
                   art.gate, false);
    }

    // The zone covers the pit and reaches just above the road for the pusher to meet it;
    // the pile in the pusher slides on into the pit when the vehicle stops.
    const float zoneStart = kGateZoneStart;
    const float zoneEnd = kGateZoneEnd;
    const float zoneHeight = kPitDepth + 0.6f;
    GameObject& zone = Child(piece, "Score Counter", {0, 0, 0.5f * (zoneStart + zoneEnd)});
    zone.tag = Player::kScoreCounterTag;
    TriggerBox(zone, {0, 0.3f - 0.5f * zoneHeight, 0}, {kRoadWidth, zoneHeight, zoneEnd - zoneStart});
    auto& counter = zone.AddComponent<ScoreCounter>();
    // On the barrier's face, over the pit, where the camera sees it on the way in.
    GameObject& box = Child(zone, "Counter Box");
    counter.boxAnim = &TriggerAnimator(box, {"Close"});
    counter.gateAnim = &gateAnim;
    // The count stands over the pit, facing the camera, on a dark backing with an
    // outline so that it reads over the road, the sky and the yellow barrier alike.
    box.AddComponent<engine::RectTransform>().SetSizeDelta({0, 0});
    box.transform().SetLocalPosition({0, 1.1f, kPitEnd - kCounterBeforeBarrier - 0.5f * (zoneStart + zoneEnd)});
    box.AddComponent<engine::WorldCanvas>().pixelsPerUnit = kCounterPixelsPerUnit;
    GameObject& backing = Widget(box, "Score Backing", {0, 0}, {380, 150});
    auto& backingImage = backing.AddComponent<engine::Image>();
    backingImage.color = engine::Palette::Shared().Get("backing");
    Dress(backingImage, "hud_backing");
    counter.scoreText = &Label(box, "Score Text", {0, 0}, {380, 150}, "", 110);
    counter.scoreText->color = engine::Color::White();
    counter.scoreText->alignment = engine::TextAnchor::MiddleCenter;
    counter.scoreText->outlineColor = engine::Palette::Shared().Get("ink");
    counter.scoreText->outlineWidth = 5;
    counter.confetti = &Confetti(zone);
    box.AddComponent<GateFeedback>();
    counter.propDestroyEffect = PropPop();
    counter.stageCompletePhrases = {"Great!", "Awesome!", "Perfect!", "Amazing!", "Nice push!"};
    return counter;
}

// A spinning, bobbing pickup on the road; `dress` builds its look around the model's
// centre.
GameObject& PickupItem(GameObject& piece, const std::string& name, const char* tag,
                       const std::function<void(GameObject&)>& dress) {
    GameObject& item = Child(piece, name);
    item.tag = tag;
    TriggerBox(item, {0, 0.7f, 0}, {1.2f, 1.4f, 1.2f});
    GameObject& model = Child(item, name + " Model", {0, 0.8f, 0});
    dress(model);
    model.AddComponent<Rotating>().axis = {0, 1, 0};
    model.AddComponent<Bobbing>();
    item.SetActive(false);
    return item;
}

void KeyLook(GameObject& model) {
    const SceneAssets& art = Assets();
    // A ring, a shaft and two teeth, standing up.
    GameObject& ring = SolidBlock(model, "Key Ring", {0, 0.35f, 0}, {0.45f, 0.1f, 0.45f}, art.key, false);
    ring.GetComponent<engine::MeshRenderer>()->shape = engine::PrimitiveShape::Cylinder;
    ring.transform().SetLocalEulerAngles({90, 0, 0});
    SolidBlock(model, "Key Shaft", {0, -0.15f, 0}, {0.12f, 0.6f, 0.1f}, art.key, false);
    SolidBlock(model, "Key Tooth", {0.1f, -0.35f, 0}, {0.16f, 0.08f, 0.1f}, art.key, false);
    SolidBlock(model, "Key Tooth", {0.08f, -0.2f, 0}, {0.12f, 0.08f, 0.1f}, art.key, false);
}

void TreasureLook(GameObject& model) {
    const SceneAssets& art = Assets();
    // A chest with a rounded lid, a gold band and a lock.
    SolidBlock(model, "Chest", {0, -0.1f, 0}, {0.8f, 0.45f, 0.55f}, art.treasure, false);
    GameObject& lid = SolidBlock(model, "Chest Lid", {0, 0.13f, 0}, {0.55f, 0.8f, 0.55f}, art.treasure, false);
    lid.GetComponent<engine::MeshRenderer>()->shape = engine::PrimitiveShape::Cylinder;
    lid.transform().SetLocalEulerAngles({0, 0, 90});
    SolidBlock(model, "Chest Band", {0, 0.05f, 0}, {0.84f, 0.08f, 0.59f}, art.chestTrim, false);
    SolidBlock(model, "Chest Lock", {0, -0.02f, -0.3f}, {0.14f, 0.18f, 0.06f}, art.chestTrim, false);
}

// Models in the fields on both sides, from the road's edge outwards; the theme picks
// them and moves each out by its reach (ThemedScenery). Laid out by a fixed pattern, so
// drawing them never touches the game's random numbers.
void Scenery(GameObject& piece, int variant) {
    constexpr int kPerSide = 5;
    GameObject& scenery = Child(piece, "Scenery");
    scenery.AddComponent<ThemedScenery>();
    for (int i = 0; i < 2 * kPerSide; ++i) {
        const float side = i % 2 == 0 ? -1.0f : 1.0f;
        const int n = i + variant * 3;
        const float z = 4 + kPieceLength / kPerSide * static_cast<float>(i / 2) + 4.0f * static_cast<float>(n * 7 % 3);
        const float x = side * (kFieldInnerX + 1.5f + 2.5f * static_cast<float>(n * 5 % 4));
        GameObject& spot = Child(scenery, "Scenery Piece", {x, kFieldTop, z});
        spot.transform().SetLocalEulerAngles({0, 47.0f * static_cast<float>(n), 0});
        spot.transform().SetLocalScale(engine::Vector3::One() * (0.85f + 0.1f * static_cast<float>(n % 4)));
        AddMesh(spot, Assets().model).visible = false;
    }
}

void BuildRoadPart(GameObject& piece, int variant) {
    const SceneAssets& art = Assets();
    Road(piece, "Road", 0, kPitStart);
    // Its face a little behind the barrier's, so the two never share a plane (the
    // nearer one would flicker between them).
    Road(piece, "Road End", kPitEnd + kFaceGap, kPieceLength);
    // Kerb marks along the open edges; they stop nothing.
    for (float z = 5; z < kPitStart; z += variant == 0 ? 10.0f : 5.0f) {
        for (float side : {-1.0f, 1.0f}) {
            SolidBlock(piece, "Kerb", {side * (kRoadHalfWidth - 0.1f), 0.01f, z}, {0.2f, 0.02f, 2}, art.gate, false);
        }
    }

    auto& spawner = piece.AddComponent<PropSpawner>();
    spawner.scoreCounter = &Gate(piece);
    GameObject& spot = Child(piece, "Bonus Spot", {0, 0, 4});
    auto& bonus = spot.AddComponent<BonusSpawner>();
    bonus.bonusItems = PowerUps();
    spawner.bonusSpawner = &bonus;

    GameObject& key = PickupItem(piece, "Key Item", Player::kKeyItemTag, KeyLook);
    key.AddComponent<KeyItem>();
    spawner.keyItemObj = &key;
    GameObject& treasure = PickupItem(piece, "Treasure Item", Player::kTreasureItemTag, TreasureLook);
    treasure.AddComponent<TreItem>();
    spawner.treasureItemObj = &treasure;
    Scenery(piece, variant);
}

// The look shared by the opening and the closing piece.
void BuildTransitionRoad(GameObject& piece, const std::string& lineName) {
    const SceneAssets& art = Assets();
    Road(piece, "Road", 0, kPieceLength);
    SolidBlock(piece, lineName + " Stripe", {0, 0.01f, kLineDepth}, {kRoadWidth, 0.02f, 1}, art.finish, false);
    const float tunnelLength = kTunnelEnd - kTunnelStart;
    const float tunnelMiddle = 0.5f * (kTunnelStart + kTunnelEnd);
    for (float side : {-1.0f, 1.0f}) {
        SolidBlock(piece, "Tunnel Wall", {side * (kRoadHalfWidth + 0.3f), 2.5f, tunnelMiddle}, {0.6f, 5, tunnelLength},
                   art.tunnel, false);
    }
    SolidBlock(piece, "Tunnel Roof", {0, 5.3f, tunnelMiddle}, {kRoadWidth + 1.2f, 0.6f, tunnelLength}, art.tunnel,
               false);
}

void BuildOpening(GameObject& piece) {
    BuildTransitionRoad(piece, "Start");
    GameObject& line = Child(piece, "Start Line", {0, 0, kLineDepth});
    auto& start = line.AddComponent<StartCounter>();
    start.boxColliderList = {&TriggerBox(line, {0, 1, 0}, {kRoadWidth, 2, 1})};
}

void BuildClosing(GameObject& piece) {
    BuildTransitionRoad(piece, "Finish");
    CastsNoShadow(SolidBlock(piece, "Far Ground", {0, kFieldTop - 0.5f, kPieceLength + 0.5f * kFarGroundLength},
                             {2 * kFarGroundHalfWidth, 1, kFarGroundLength}, Assets().ground, false));
    GameObject& speedup = Child(piece, "Speed Up", {0, 0, kSpeedupDepth});
    speedup.tag = Player::kSpeedupTag;
    TriggerBox(speedup, {0, 0.6f, 0}, {kRoadWidth, 1.2f, 2});
    SolidBlock(speedup, "Speed Up Arrow", {0, 0.02f, 0}, {2, 0.02f, 2}, Assets().bonus, false);

    GameObject& tunnel = Child(piece, "Tunnel", {0, 0, 0.5f * (kTunnelStart + kTunnelEnd)});
    tunnel.tag = CameraFollow::kTunnelTag;
    TriggerBox(tunnel, {0, 4, 0}, {kRoadWidth + 1, 4, kTunnelEnd - kTunnelStart});

    GameObject& finish = Child(piece, "Finish", {0, 0, kLineDepth});
    finish.tag = Player::kFinishTag;
    TriggerBox(finish, {0, 0.6f, 0}, {kRoadWidth, 1.2f, 1});
    finish.AddComponent<Finish>().confetti = &Confetti(finish);
}

}  // namespace

const std::vector<Template>& RoadPartTemplates() {
    static const std::vector<Template> parts = {
        Template("Road Part A", [](GameObject& piece) { BuildRoadPart(piece, 0); }),
        Template("Road Part B", [](GameObject& piece) { BuildRoadPart(piece, 1); }),
    };
    return parts;
}

const Template& OpeningPieceTemplate() {
    static const Template opening("Opening Piece", BuildOpening);
    return opening;
}

const Template& ClosingPieceTemplate() {
    static const Template closing("Closing Piece", BuildClosing);
    return closing;
}

}  // namespace scenes
