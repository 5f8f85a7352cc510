#include "scenes/VehicleTemplate.h"

#include "gameplay/CameraFollow.h"
#include "gameplay/Player.h"
#include "gameplay/PlayerSkin.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/Palette.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "scenes/CameraShake.h"
#include "scenes/ModelMeshes.h"
#include "scenes/SceneAssets.h"
#include "scenes/SceneKit.h"

namespace scenes {

namespace {

using engine::GameObject;
using engine::Vector3;

// With a radius of 0.5 the trigger reaches from 3.5 to 4.5 above the rig's root.
constexpr float kRigTriggerHeight = 4;

void BuildVehicle(GameObject& root) {
    const SceneAssets& art = Assets();
    root.tag = Player::kTag;
    root.AddComponent<engine::Rigidbody>(engine::RigidbodyDef{.kind = engine::BodyKind::Kinematic});
    GameObject& body =
        SolidBlock(root, "Body", {0, 0.6f, -0.1f}, {1.6f, 1.0f, 2.4f}, art.vehicle, true, kVehicleFriction);
    body.tag = Player::kTag;
    // The block pushes; the model shows: a painted body with a cab, and its wheels,
    // windows and lamps in their own colours.
    body.GetComponent<engine::MeshRenderer>()->visible = false;
    AddMesh(Child(root, "Body Model"), art.vehicle).mesh = VehicleBodyMesh();
    AddMesh(Child(root, "Trim Model"), art.model).mesh = VehicleTrimMesh();

    GameObject& pusher = Child(root, "Pusher");
    auto& pusherAnim = TriggerAnimator(pusher, {"Push"}, 0.4f);
    const float y = kPusherCenterY;
    const float h = kPusherHeight;
    const float wingX = 0.5f * kPusherWidth - 0.1f;
    GameObject& blade =
        SolidBlock(pusher, "Blade", {0, y, kPusherFront}, {kPusherWidth, h, 0.2f}, art.pusher, true, kPusherFriction);
    blade.GetComponent<engine::MeshRenderer>()->mesh = BladeMesh();
    for (GameObject* part : {&blade,
                             &SolidBlock(pusher, "Wing L", {-wingX, y, kPusherFront + 0.5f * kWingLength},
                                         {0.2f, h, kWingLength}, art.pusher, true, kPusherFriction),
                             &SolidBlock(pusher, "Wing R", {wingX, y, kPusherFront + 0.5f * kWingLength},
                                         {0.2f, h, kWingLength}, art.pusher, true, kPusherFriction)}) {
        part->tag = Player::kTag;
    }

    auto& player = root.AddComponent<Player>();
    player.pusherAnim = &pusherAnim;
    auto& skin = root.AddComponent<PlayerSkin>();
    skin.playerMat = art.vehicle;
    skin.colorList = art.skinColors;
    skin.skinList = {"Orange", "Red", "Blue", "Green", "Purple", "Black"};
}

// A sky from a pale horizon up to blue, behind everything the camera sees.
void SkyOf(engine::Camera& camera) {
    // Starting colours only: ThemeBackdrop overwrites both fields when the background picture has
    // a look of its own.
    camera.clearColor = engine::Palette::Shared().Get("skyHorizon");
    camera.skyColor = engine::Palette::Shared().Get("skyTop");
}

void BuildCameraRig(GameObject& root) {
    root.AddComponent<engine::Rigidbody>(engine::RigidbodyDef{.kind = engine::BodyKind::Kinematic});
    root.AddComponent<engine::SphereCollider>(
        engine::SphereColliderDef{.center = {0, kRigTriggerHeight, 0}, .radius = 0.5f, .isTrigger = true});
    auto& follow = root.AddComponent<CameraFollow>();

    // Low and close behind, looking a little down: the horizon stays below the HUD's
    // score, so the gates' counters (always below the horizon) never run into it, and
    // the camera waits at the start line ahead of the tunnel's roof, never above it.
    GameObject& normal = Child(root, "Main Camera", {0, 6.1f, -5.8f});
    normal.tag = engine::Camera::kMainCameraTag;
    normal.transform().SetLocalEulerAngles({27.5f, 0, 0});
    auto& normalView = normal.AddComponent<engine::Camera>();
    normal.AddComponent<CameraShake>();
    normalView.fieldOfView = 75;
    SkyOf(normalView);
    GameObject& tunnel = Child(root, "Tunnel Camera", {0, 3, -4.5f});
    tunnel.transform().SetLocalEulerAngles({18, 0, 0});
    auto& tunnelView = tunnel.AddComponent<engine::Camera>();
    tunnelView.fieldOfView = 70;
    SkyOf(tunnelView);
    tunnel.SetActive(false);
    follow.normalCamera = &normal;
    follow.tunnelCamera = &tunnel;
}

}  // namespace

const engine::Template& VehicleTemplate() {
    // Created on the first call and kept for the whole run, so the returned reference stays valid
    // and callers share one template.
    static const engine::Template vehicle("Player", BuildVehicle);
    return vehicle;
}

const engine::Template& CameraRigTemplate() {
    static const engine::Template rig("Camera Rig", BuildCameraRig);
    return rig;
}

}  // namespace scenes
