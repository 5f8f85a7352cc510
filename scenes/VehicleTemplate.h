#pragma once
// The player's vehicle with its pusher, and the camera rig with the normal and the
// tunnel camera.
#include "platform/engine/Template.h"

namespace scenes {

// The pusher: a blade across the front with two short wings, a U that holds a pile.
inline constexpr float kPusherWidth = 3.0f;
inline constexpr float kPusherHeight = 0.9f;
inline constexpr float kPusherCenterY = 0.5f;
inline constexpr float kPusherFront = 1.45f;  // the blade's centre ahead of the vehicle's
inline constexpr float kWingLength = 1.8f;
inline constexpr float kPusherFriction = 0.3f;
inline constexpr float kVehicleFriction = 0.5f;
// Where the wings end, ahead of the vehicle's centre.
inline constexpr float kPusherReach = kPusherFront + kWingLength;

// Player, kinematic body, skin, the body and the pusher (animator "Push").
const engine::Template& VehicleTemplate();
// CameraFollow on a kinematic body whose trigger meets the tunnel zones overhead; its
// two cameras are the children "Main Camera" and "Tunnel Camera".
const engine::Template& CameraRigTemplate();

}  // namespace scenes
