/*
 * Models roadside scenery from a few coloured boxes and tapered prisms. Private builders place the
 * parts by their centres, so a part of height h that stands on the ground sits at y = h / 2. The
 * public accessors run their builder on the first call and keep the result in a function-local
 * static, so later calls return the same mesh and every object drawn with it shares it.
 */
#include "scenes/SceneryMeshes.h"

#include "platform/engine/Mesh.h"
#include "platform/engine/MeshBuilder.h"

namespace scenes {

namespace {

using engine::Color;
using engine::MeshBuilder;
using engine::Quaternion;

constexpr Color kBark{0.5f, 0.32f, 0.18f, 1};
constexpr Color kLeaf{0.2f, 0.6f, 0.3f, 1};
constexpr Color kLeafLight{0.35f, 0.75f, 0.35f, 1};

// Three tapering tiers over a trunk that spans y 0 to 1. Each part starts a little below the top
// of the one beneath, so no gap shows: the tiers span 0.95 to 2.25, 2.05 to 3.15 and 3.0 to 4.0.
// The last top radius is 0, which closes the tree in a point.
MeshPtr MakePine() {
    MeshBuilder b;
    b.AddPrism({{0, 0.5f, 0}}, 6, 0.22f, 0.18f, 1, kBark);
    b.AddPrism({{0, 1.6f, 0}}, 7, 1.3f, 0.5f, 1.3f, kLeaf);
    b.AddPrism({{0, 2.6f, 0}}, 7, 1.0f, 0.3f, 1.1f, kLeaf);
    b.AddPrism({{0, 3.5f, 0}}, 7, 0.7f, 0, 1.0f, kLeafLight);
    return b.Build();
}

// A trunk and a faceted crown: two frustums meeting at its widest.
MeshPtr Crowned(Color crown, Color top) {
    MeshBuilder b;
    b.AddPrism({{0, 0.6f, 0}}, 6, 0.2f, 0.16f, 1.2f, kBark);
    // Spans y 1.2 to 2.1 and widens to 1.2; the part above starts at 2.1 with the same radius and
    // the same 8 sides, so the edges meet. Change one and the other must follow.
    b.AddPrism({{0, 1.65f, 0}}, 8, 0.6f, 1.2f, 0.9f, crown);
    b.AddPrism({{0, 2.55f, 0}}, 8, 1.2f, 0.45f, 0.9f, top);
    return b.Build();
}

MeshPtr MakeFence() {
    MeshBuilder b;
    const Color wood{0.96f, 0.93f, 0.86f, 1};
    // Four metres of posts and two rails, along z.
    for (const float z : {-2.0f, 0.0f, 2.0f}) b.AddBox({{0, 0.5f, z}}, {0.16f, 1, 0.16f}, wood);
    // The rails end at z 2.05 and -2.05, inside the end posts, which reach 2.08. They are also
    // thinner than the posts, so their ends stay hidden.
    for (const float y : {0.4f, 0.8f}) b.AddBox({{0, y, 0}}, {0.08f, 0.12f, 4.1f}, wood);
    return b.Build();
}

MeshPtr MakeRock() {
    MeshBuilder b;
    const Color stone{0.55f, 0.56f, 0.6f, 1}, light{0.7f, 0.71f, 0.74f, 1};
    // The slight roll tips the stone, so one side of its base sinks below y 0 while the other
    // lifts.
    b.AddPrism({{0, 0.35f, 0}, Quaternion::Euler({0, 20, 6})}, 6, 0.9f, 0.55f, 0.7f, stone);
    b.AddPrism({{0.7f, 0.22f, 0.3f}, Quaternion::Euler({0, 50, -8})}, 5, 0.5f, 0.25f, 0.45f, light);
    return b.Build();
}

MeshPtr MakeHill() {
    MeshBuilder b;
    const Color grass{0.42f, 0.72f, 0.38f, 1}, top{0.52f, 0.8f, 0.42f, 1};
    // Ends at y 1.8 with radius 4, exactly where the cap begins.
    b.AddPrism({{0, 0.9f, 0}}, 10, 6, 4, 1.8f, grass);
    b.AddPrism({{0, 2.3f, 0}}, 10, 4, 1.6f, 1.0f, top);
    return b.Build();
}

MeshPtr MakeHouse() {
    MeshBuilder b;
    const Color wall{0.98f, 0.9f, 0.75f, 1}, roof{0.8f, 0.3f, 0.25f, 1}, door{0.45f, 0.28f, 0.2f, 1};
    const Color window{0.55f, 0.8f, 0.95f, 1};
    b.AddBox({{0, 1, 0}}, {2.4f, 2, 2.4f}, wall);
    // Four sides and a top radius of 0 make a pyramid from the wall top at y 2.0 up to 3.2.
    b.AddPrism({{0, 2.6f, 0}, Quaternion::Euler({0, 45, 0})}, 4, 2.0f, 0, 1.2f, roof);
    // The door and windows look at the road on both sides.
    for (const float x : {-1.21f, 1.21f}) {
        // The wall face is at 1.2 and this slab spans 1.19 to 1.23, so it stands 0.03 proud and
        // does not flicker against the wall.
        b.AddBox({{x, 0.55f, 0}}, {0.04f, 1.1f, 0.6f}, door);
        for (const float z : {-0.75f, 0.75f}) b.AddBox({{x, 1.35f, z}}, {0.04f, 0.45f, 0.45f}, window);
    }
    return b.Build();
}

MeshPtr MakePalm() {
    MeshBuilder b;
    const Color trunk{0.65f, 0.48f, 0.3f, 1}, frond{0.15f, 0.65f, 0.35f, 1};
    b.AddPrism({{0.1f, 1.2f, 0}, Quaternion::Euler({0, 0, -6})}, 6, 0.2f, 0.14f, 2.4f, trunk);
    for (int i = 0; i < 5; ++i) {
        // Five fronds, 72 degrees apart, close the full circle.
        const float turn = 72.0f * static_cast<float>(i);
        const Quaternion around = Quaternion::Euler({0, turn, 0});
        // Each frond reaches out from the crown and droops.
        b.AddBox({around * engine::Vector3{0.75f, -0.15f, 0} + engine::Vector3{0.2f, 2.45f, 0},
                  around * Quaternion::Euler({0, 0, -20})},
                 {1.5f, 0.06f, 0.4f}, frond);
    }
    return b.Build();
}

}  // namespace

const MeshPtr& PineTreeMesh() {
    static const MeshPtr mesh = MakePine();
    return mesh;
}

const MeshPtr& RoundTreeMesh() {
    static const MeshPtr mesh = Crowned(kLeaf, kLeafLight);
    return mesh;
}

const MeshPtr& BlossomTreeMesh() {
    static const MeshPtr mesh = Crowned({0.95f, 0.55f, 0.75f, 1}, {1, 0.75f, 0.88f, 1});
    return mesh;
}

const MeshPtr& FenceMesh() {
    static const MeshPtr mesh = MakeFence();
    return mesh;
}

const MeshPtr& RockMesh() {
    static const MeshPtr mesh = MakeRock();
    return mesh;
}

const MeshPtr& HillMesh() {
    static const MeshPtr mesh = MakeHill();
    return mesh;
}

const MeshPtr& HouseMesh() {
    static const MeshPtr mesh = MakeHouse();
    return mesh;
}

const MeshPtr& PalmMesh() {
    static const MeshPtr mesh = MakePalm();
    return mesh;
}

}  // namespace scenes
