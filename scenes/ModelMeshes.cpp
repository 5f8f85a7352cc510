/*
 * Builds the game's low-poly meshes in code from coloured boxes and prisms. A builder function per
 * model adds its parts to a MeshBuilder, each placed by its centre, and returns the finished mesh.
 * The accessor for that model holds the result in a function-local static, so the mesh is built on
 * the first request and shared after that. Raised parts stand slightly out of the surface behind
 * them, since faces lying in one plane flicker against each other; keep those small offsets when
 * changing sizes.
 */
#include "scenes/ModelMeshes.h"

#include "platform/engine/Mesh.h"
#include "platform/engine/MeshBuilder.h"

namespace scenes {

namespace {

using engine::Color;
using engine::MeshBuilder;
using engine::PartPlacement;
using engine::Quaternion;
using engine::Vector3;

constexpr Color kPaint = Color::White();
constexpr Color Shade(float f) { return {f, f, f, 1}; }

// A prism stands along y; the quarter turn about z lays its axis along x, as a wheel needs.
const Quaternion& AlongX() {
    static const Quaternion turn = Quaternion::Euler({0, 0, 90});
    return turn;
}

MeshPtr MakeVehicleBody() {
    MeshBuilder b;
    // A low chassis, a cab at the back with a sloped bonnet ahead of it, a roof beacon base.
    b.AddBox({{0, 0.45f, -0.1f}}, {1.5f, 0.45f, 2.4f}, kPaint);
    // The cab's faces lie at x ±0.65 and z -1.15 and 0.05. The panes in MakeVehicleTrim are placed
    // to stick out 0.03 from them, so move both together.
    b.AddBox({{0, 1.05f, -0.55f}}, {1.3f, 0.8f, 1.2f}, kPaint);
    b.AddBox({{0, 1.47f, -0.55f}}, {1.36f, 0.08f, 1.28f}, Shade(0.8f));
    b.AddBox({{0, 0.8f, 0.45f}, Quaternion::Euler({-12, 0, 0})}, {1.3f, 0.3f, 0.9f}, kPaint);
    b.AddBox({{0, 0.28f, 1.05f}}, {1.56f, 0.2f, 0.3f}, Shade(0.55f));  // bumper
    return b.Build();
}

MeshPtr MakeVehicleTrim() {
    MeshBuilder b;
    const Color tyre{0.13f, 0.13f, 0.15f, 1}, hub{0.78f, 0.8f, 0.84f, 1};
    const Color glass{0.55f, 0.8f, 0.95f, 1}, lamp{1, 0.93f, 0.55f, 1}, beacon{1, 0.6f, 0.1f, 1};
    for (const float x : {-0.8f, 0.8f}) {
        for (const float z : {-0.9f, 0.7f}) {
            // Radius 0.35 at height 0.35 rests the wheel on y 0.
            b.AddPrism({{x, 0.35f, z}, AlongX()}, 12, 0.35f, 0.35f, 0.3f, tyre);
            // The hub shifts outwards on either side: the tyre ends at 0.8 + 0.15 = 0.95, the hub
            // at 0.93 + 0.04 = 0.97, so 0.02 of it shows.
            b.AddPrism({{x + (x > 0 ? 0.13f : -0.13f), 0.35f, z}, AlongX()}, 6, 0.16f, 0.16f, 0.08f, hub);
        }
    }
    // Windows all round the cab, lamps on the front, a beacon on the roof.
    b.AddBox({{0, 1.12f, 0.06f}}, {1.1f, 0.45f, 0.04f}, glass);
    b.AddBox({{0, 1.12f, -1.16f}}, {1.0f, 0.4f, 0.04f}, glass);
    for (const float x : {-0.66f, 0.66f}) b.AddBox({{x, 1.12f, -0.55f}}, {0.04f, 0.42f, 0.95f}, glass);
    for (const float x : {-0.5f, 0.5f}) b.AddBox({{x, 0.6f, 1.15f}}, {0.3f, 0.16f, 0.06f}, lamp);
    b.AddPrism({{0, 1.6f, -0.55f}}, 8, 0.14f, 0.1f, 0.2f, beacon);
    return b.Build();
}

MeshPtr MakeBlade() {
    MeshBuilder b;
    // A blade leaning back a little, a darker edge along its foot and a bar on top.
    b.AddBox({{0, 0, 0}, Quaternion::Euler({-8, 0, 0})}, {1, 1, 1}, kPaint);
    b.AddBox({{0, -0.42f, 0.25f}}, {1.02f, 0.16f, 0.6f}, Shade(0.45f));
    b.AddBox({{0, 0.5f, -0.1f}}, {1.02f, 0.12f, 1.2f}, Shade(0.7f));
    return b.Build();
}

MeshPtr MakeBlock() {
    MeshBuilder b;
    // A darker core with a raised, lighter panel on every face: bevelled edges.
    b.AddBox({}, Vector3::One(), Shade(0.7f));
    // Each box is long on one axis and so forms two opposite panels: it ends at 0.51 against the
    // core's 0.5, and its 0.8 width leaves a 0.1 border of the core in view.
    b.AddBox({}, {1.02f, 0.8f, 0.8f}, kPaint);
    b.AddBox({}, {0.8f, 1.02f, 0.8f}, kPaint);
    b.AddBox({}, {0.8f, 0.8f, 1.02f}, kPaint);
    return b.Build();
}

MeshPtr MakeCan() {
    MeshBuilder b;
    b.AddPrism({}, 14, 0.46f, 0.46f, 0.9f, kPaint);
    for (const float y : {-0.46f, 0.46f}) b.AddPrism({{0, y, 0}}, 14, 0.5f, 0.5f, 0.08f, Shade(0.55f));
    b.AddPrism({{0, 0.05f, 0}}, 14, 0.47f, 0.47f, 0.36f, Shade(0.85f));  // the label
    b.AddPrism({{0, 0.5f, 0.15f}}, 6, 0.1f, 0.1f, 0.02f, Shade(0.4f));   // the ring pull
    return b.Build();
}

MeshPtr MakePyramid() {
    MeshBuilder b;
    const Quaternion square = Quaternion::Euler({0, 45, 0});
    const float r = 0.7071f;  // corners of the unit square
    // A four-sided prism is sized to its corners, hence half the unit square's diagonal, and the
    // 45 degree turn sets its sides along x and z. The three slices meet at y -0.4 and 0.3 and
    // together fill -0.5 to 0.5.
    b.AddPrism({{0, -0.45f, 0}, square}, 4, r, r, 0.1f, Shade(0.6f));
    b.AddPrism({{0, -0.05f, 0}, square}, 4, r * 0.95f, r * 0.3f, 0.7f, kPaint);
    b.AddPrism({{0, 0.4f, 0}, square}, 4, r * 0.3f, 0, 0.2f, Shade(0.65f));
    return b.Build();
}

MeshPtr MakeCoin() {
    MeshBuilder b;
    const Color rim{1, 0.78f, 0.1f, 1}, face{1, 0.92f, 0.45f, 1}, mark{0.85f, 0.6f, 0.05f, 1};
    b.AddPrism({}, 16, 0.5f, 0.5f, 1, rim);
    // As tall as the rim but shifted up by 0.1, so the face is raised on the top side only. The
    // loose coin scales y to 0.2, which makes that step 0.02.
    b.AddPrism({{0, 0.1f, 0}}, 16, 0.36f, 0.36f, 1, face);
    b.AddBox({{0, 0.58f, 0}}, {0.12f, 0.2f, 0.4f}, mark);  // a raised bar on the face
    return b.Build();
}

MeshPtr MakeCrate() {
    MeshBuilder b;
    b.AddBox({}, Vector3::One() * 0.96f, kPaint);
    // Twelve edge battens and a cross on each side.
    for (const float u : {-0.47f, 0.47f}) {
        for (const float v : {-0.47f, 0.47f}) {
            b.AddBox({{u, 0, v}}, {0.1f, 1, 0.1f}, Shade(0.55f));
            b.AddBox({{u, v, 0}}, {0.1f, 0.1f, 1}, Shade(0.55f));
            b.AddBox({{0, u, v}}, {1, 0.1f, 0.1f}, Shade(0.55f));
        }
    }
    for (const float s : {-0.49f, 0.49f}) {
        // One diagonal bar for each of the four upright faces. It ends at 0.51, just inside the
        // battens' 0.52.
        b.AddBox({{s, 0, 0}, Quaternion::Euler({45, 0, 0})}, {0.04f, 1.2f, 0.1f}, Shade(0.7f));
        b.AddBox({{0, 0, s}, Quaternion::Euler({0, 0, 45})}, {1.2f, 0.1f, 0.04f}, Shade(0.7f));
    }
    return b.Build();
}

MeshPtr MakeBarrel() {
    MeshBuilder b;
    // Bulging staves: two frustums meeting at the widest middle, hoops around.
    b.AddPrism({{0, -0.25f, 0}}, 12, 0.44f, 0.5f, 0.5f, kPaint);
    b.AddPrism({{0, 0.25f, 0}}, 12, 0.5f, 0.44f, 0.5f, kPaint);
    // The staves have narrowed to about 0.46 at this height, so hoops of radius 0.5 stand out.
    for (const float y : {-0.32f, 0.32f}) b.AddPrism({{0, y, 0}}, 12, 0.5f, 0.5f, 0.08f, Shade(0.45f));
    b.AddPrism({{0, 0.49f, 0}}, 12, 0.4f, 0.4f, 0.03f, Shade(0.7f));  // the lid
    return b.Build();
}

}  // namespace

// As with the accessors below, the reference stays valid until the program's statics are
// destroyed; copying the pointer shares the mesh.
const MeshPtr& VehicleBodyMesh() {
    static const MeshPtr mesh = MakeVehicleBody();
    return mesh;
}

const MeshPtr& VehicleTrimMesh() {
    static const MeshPtr mesh = MakeVehicleTrim();
    return mesh;
}

const MeshPtr& BladeMesh() {
    static const MeshPtr mesh = MakeBlade();
    return mesh;
}

const MeshPtr& BlockPropMesh() {
    static const MeshPtr mesh = MakeBlock();
    return mesh;
}

const MeshPtr& CanPropMesh() {
    static const MeshPtr mesh = MakeCan();
    return mesh;
}

const MeshPtr& PyramidPropMesh() {
    static const MeshPtr mesh = MakePyramid();
    return mesh;
}

const MeshPtr& CoinPropMesh() {
    static const MeshPtr mesh = MakeCoin();
    return mesh;
}

const MeshPtr& CrateMesh() {
    static const MeshPtr mesh = MakeCrate();
    return mesh;
}

const MeshPtr& BarrelMesh() {
    static const MeshPtr mesh = MakeBarrel();
    return mesh;
}

}  // namespace scenes
