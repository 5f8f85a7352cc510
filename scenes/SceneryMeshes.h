#pragma once
// The low-poly scenery beside the road, in world units, standing on its origin, each
// in its own colours (drawn with a white material): trees, fences, rocks, hills,
// houses and palms.
#include "scenes/ModelMeshes.h"

namespace scenes {

const MeshPtr& PineTreeMesh();
const MeshPtr& RoundTreeMesh();
const MeshPtr& BlossomTreeMesh();
const MeshPtr& FenceMesh();
const MeshPtr& RockMesh();
const MeshPtr& HillMesh();
const MeshPtr& HouseMesh();
const MeshPtr& PalmMesh();

}  // namespace scenes
