#pragma once
// The road pieces, each 70 units long from its origin along +z: the road parts (props,
// power-up spot, key and treasure items, and a gate at the end), the opening piece with
// the start line and the closing piece with the speed-up zone, the tunnel and the
// finish. The closing and the opening piece look alike and hold the finish and the start
// line at the same depth, so a level change moves the vehicle between identical spots.
#include <vector>

#include "platform/engine/Template.h"

namespace engine {
class GameObject;
}

namespace scenes {

inline constexpr float kPieceLength = 70;
inline constexpr float kRoadHalfWidth = 4.5f;
// Along a road part: the road up to the gate's pit, the pit, the barrier behind it.
inline constexpr float kPitStart = 60;
inline constexpr float kPitEnd = 66;
// Between faces that would otherwise share a plane (they would flicker on the GPU).
inline constexpr float kFaceGap = 0.02f;
inline constexpr float kPitDepth = 3;
// Start line (opening piece) and finish (closing piece), from the piece's origin.
inline constexpr float kLineDepth = 68;
inline constexpr float kSpeedupDepth = 6;
inline constexpr float kTunnelStart = 18;
inline constexpr float kTunnelEnd = 62;
// The gate's counting zone along a road part; its object sits at the middle.
inline constexpr float kGateZoneStart = kPitStart - 0.1f;
inline constexpr float kGateZoneEnd = kPitEnd + 0.3f;

// The fields either side of the road: their top a little below the road's, from just
// outside the pit walls out to the horizon.
inline constexpr float kFieldTop = -0.6f;
inline constexpr float kFieldInnerX = kRoadHalfWidth + 0.4f;

const std::vector<engine::Template>& RoadPartTemplates();
const engine::Template& OpeningPieceTemplate();
const engine::Template& ClosingPieceTemplate();
// One field on each side, long enough for every level (levels start at z = -70), not
// solid: props that leave the road fall past them out of play.
void BuildFields(engine::GameObject& parent);

}  // namespace scenes
