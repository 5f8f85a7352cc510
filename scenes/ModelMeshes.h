#pragma once
// The low-poly models of the game's objects, built once in code and shared by every
// object that shows one. Parts in white take the colour of the drawing material (a
// skin, a theme's prop colour); grey parts are shades of it; coloured parts keep their
// own colour under a white material. Units are the object's own: a prop model fills
// the unit box its transform scales, a vehicle model is in world units.
#include <memory>

namespace engine {
struct Mesh;
}

namespace scenes {

using MeshPtr = std::shared_ptr<const engine::Mesh>;

// The vehicle: its painted body (in the skin's material) and its unpainted parts
// (wheels, windows, lights, in a white material), around the vehicle's own origin.
const MeshPtr& VehicleBodyMesh();
const MeshPtr& VehicleTrimMesh();
// The blade across the front, in the pusher's material, filling the blade's box.
const MeshPtr& BladeMesh();

// Loose props, each filling the unit box: a bevelled toy block, a can with rims, a
// stepped pyramid with a capstone, and a coin (its own gold).
const MeshPtr& BlockPropMesh();
const MeshPtr& CanPropMesh();
const MeshPtr& PyramidPropMesh();
const MeshPtr& CoinPropMesh();
// Containers hovering over the road: a crate with a frame, a barrel with hoops.
const MeshPtr& CrateMesh();
const MeshPtr& BarrelMesh();

}  // namespace scenes
