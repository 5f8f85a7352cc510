#pragma once
// The prop style table of the road parts: loose props, containers that fall and break
// open, drones that drop props, the gift props of every fifth level, and the formations
// that say where they go on a part. Sizes and masses are chosen so the vehicle's pusher
// at 8 units per second shoves a pile ahead of it, and a pile pushed sideways spills
// over the road's open edges.
#include <memory>

#include "platform/engine/Template.h"

class PropStyleData;

namespace scenes {

// Props.
inline constexpr float kPropSize = 0.5f;
inline constexpr float kPropMass = 0.3f;
inline constexpr float kPropDrag = 0.4f;
inline constexpr float kPropAngularDrag = 0.6f;
inline constexpr float kPropFriction = 0.8f;
inline constexpr const char* kCoinPropName = "Hauler 3D_jinbi";
// The most loose props one formation lays, and how far from the road's middle: its
// hardest gate (three quarters) then asks for 21, what one pile in front of the blade
// holds without spilling around the wings, and a pile steered from side to side keeps.
inline constexpr int kMostPropsPerFormation = 28;
inline constexpr float kFormationHalfWidth = 1.2f;
// Containers hover this high and fall when the vehicle comes this near.
inline constexpr float kContainerHeight = 3.2f;
inline constexpr float kContainerReach = 9;
// Drones hover this high and start dropping when the vehicle comes this near.
inline constexpr float kDroneHeight = 4.5f;
inline constexpr float kDroneReach = 34;
// Along the road, units a second: drops every 0.5 s land a prop's width apart and more.
inline constexpr float kDroneFlightSpeed = 2;

// Built once per process; templates build a fresh object tree each time.
const std::shared_ptr<PropStyleData>& PropStyles();

// A loose prop of the given look (also the drones' drops and the containers' contents).
engine::Template LooseProp(const char* name, int materialIndex);

}  // namespace scenes
