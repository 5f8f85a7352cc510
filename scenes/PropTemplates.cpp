#include "scenes/PropTemplates.h"

#include <cmath>
#include <string>
#include <vector>

#include "gameplay/DroneSpawner.h"
#include "gameplay/FallingProp.h"
#include "gameplay/FormInfo.h"
#include "gameplay/Prop.h"
#include "gameplay/PropStyleData.h"
#include "gameplay/Rotating.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "scenes/ModelMeshes.h"
#include "scenes/SceneAssets.h"
#include "scenes/SceneKit.h"

namespace scenes {

namespace {

using engine::GameObject;
using engine::Template;
using engine::Vector3;

constexpr float kBallSpacing = kPropSize + 0.02f;
constexpr float kRotorSpeed = 900;  // degrees a second

std::shared_ptr<engine::Material> PropMaterial(int index) {
    const SceneAssets& art = Assets();
    switch (index) {
        case 0:
            return art.propRed;
        case 1:
            return art.propBlue;
        case 2:
            return art.propGreen;
        default:
            return art.special;
    }
}

// Every loose prop pushes as a box; its look is a model that fills the box.
void MakeLoose(GameObject& root, Vector3 size, std::shared_ptr<engine::Material> material, MeshPtr model = nullptr) {
    root.tag = Prop::kTag;
    root.transform().SetLocalScale(size);
    root.AddComponent<Prop>();
    root.AddComponent<engine::Rigidbody>(engine::RigidbodyDef{
        .kind = engine::BodyKind::Dynamic, .mass = kPropMass, .drag = kPropDrag, .angularDrag = kPropAngularDrag});
    root.AddComponent<engine::BoxCollider>(engine::BoxColliderDef{.material = {.friction = kPropFriction}});
    AddMesh(root, std::move(material)).mesh = std::move(model);
}

// The model of an ordinary prop by its index: toy blocks, cans, pyramids.
const MeshPtr& PropModel(int index) {
    switch (index) {
        case 1:
            return CanPropMesh();
        case 2:
            return PyramidPropMesh();
        default:
            return BlockPropMesh();
    }
}

// A part of a prop's look: no collider, placed in the prop's own (scaled) units.
GameObject& Trim(GameObject& root, const std::string& name, Vector3 center, Vector3 scale,
                 std::shared_ptr<engine::Material> material,
                 engine::PrimitiveShape shape = engine::PrimitiveShape::Box) {
    GameObject& part = Child(root, name, center);
    part.transform().SetLocalScale(scale);
    AddMesh(part, std::move(material), shape);
    return part;
}

Template CoinProp() {
    return Template(kCoinPropName, [](GameObject& root) {
        // A thick gold disc with a raised face.
        MakeLoose(root, {kPropSize, 0.2f, kPropSize}, Assets().coin, CoinPropMesh());
    });
}

Template GiftProp() {
    return Template("Gift", [](GameObject& root) {
        // A wrapped box: two ribbons across it and a bow on top.
        MakeLoose(root, Vector3::One() * 0.6f, Assets().special);
        // The ribbons are 4 percent larger than the box, so they stand out by about 0.012 on each
        // side; at equal size their faces would coincide with the box's and flicker.
        Trim(root, "Ribbon X", {0, 0, 0}, {1.04f, 1.04f, 0.22f}, Assets().ribbon);
        Trim(root, "Ribbon Z", {0, 0, 0}, {0.22f, 1.04f, 1.04f}, Assets().ribbon);
        Trim(root, "Bow", {0, 0.62f, 0}, {0.45f, 0.3f, 0.45f}, Assets().ribbon, engine::PrimitiveShape::Pyramid);
    });
}

// A closed box hovering over the road with `balls` props inside.
Template Container(const char* name, int balls, int look) {
    return Template(name, [balls, look](GameObject& root) {
        auto& falling = root.AddComponent<FallingProp>();
        falling.ballAmount = balls;
        root.AddComponent<engine::Rigidbody>(engine::RigidbodyDef{.kind = engine::BodyKind::Kinematic, .mass = 2});
        root.AddComponent<engine::BoxCollider>(engine::BoxColliderDef{.size = Vector3::One() * 1.1f});
        // The zone reaches ahead along the road and stays clear of the props below.
        TriggerBox(root, {0, 1.8f - kContainerHeight, -0.5f * kContainerReach}, {6, 2.4f, kContainerReach});
        // A crate with battens, or a barrel with hoops.
        if (look == 0)
            AddMesh(root, Assets().container).mesh = CrateMesh();
        else
            AddMesh(root, Assets().barrel).mesh = BarrelMesh();
        for (int i = 0; i < balls; ++i) {
            // Packed in layers of four, side by side without overlapping.
            const float x = (static_cast<float>(i % 2) - 0.5f) * kBallSpacing;
            const float z = (static_cast<float>((i / 2) % 2) - 0.5f) * kBallSpacing;
            const float y = (static_cast<float>(i / 4) - 0.5f) * kBallSpacing;
            GameObject& ball = Child(root, "Ball", {x, y, z});
            MakeLoose(ball, Vector3::One() * kPropSize, PropMaterial(look), PropModel(look));
            ball.SetActive(false);
        }
    });
}

// A drone that drops props for one of nine flights of different length.
Template Drone() {
    return Template("Drone", [](GameObject& root) {
        auto& drone = root.AddComponent<DroneSpawner>();
        drone.props = {LooseProp("Drop Red", 0), LooseProp("Drop Blue", 1)};
        drone.spawnPoint = &Child(root, "Spawn Point", {0, -0.7f, 0});
        TriggerBox(root, {0, 1.85f - kDroneHeight, -0.5f * kDroneReach - 1}, {5, 2.3f, kDroneReach});
        // A round body, four arms and a spinning rotor at the end of each.
        SolidBlock(root, "Body", {}, {0.9f, 0.35f, 0.9f}, Assets().drone, false)
            .GetComponent<engine::MeshRenderer>()
            ->shape = engine::PrimitiveShape::Sphere;
        SolidBlock(root, "Light", {0, -0.2f, 0}, {0.3f, 0.15f, 0.3f}, Assets().droneLight, false);
        for (int arm = 0; arm < 4; ++arm) {
            const float x = arm % 2 == 0 ? 0.75f : -0.75f, z = arm < 2 ? 0.75f : -0.75f;
            SolidBlock(root, "Arm", {0.5f * x, 0.05f, 0.5f * z}, {0.12f, 0.08f, 1.1f}, Assets().drone, false)
                .transform()
                .SetLocalEulerAngles({0, x * z > 0 ? 45.0f : -45.0f, 0});
            GameObject& rotor = SolidBlock(root, "Rotor", {x, 0.15f, z}, {0.9f, 0.03f, 0.12f}, Assets().rotor, false);
            auto& spin = rotor.AddComponent<Rotating>();
            spin.speed = kRotorSpeed;
            spin.axis = {0, 1, 0};
        }
        auto& anim = root.AddComponent<engine::Animator>();
        anim.AddState({.name = "Hover"});
        anim.AddState({.name = "Gone"});
        engine::Handle<DroneSpawner> spawner(&drone);
        for (int flight = 0; flight < DroneSpawner::kFlightCount; ++flight) {
            const std::string state = DroneSpawner::kFlyTriggerPrefix + std::to_string(flight);
            const float seconds = 2.5f + 0.25f * static_cast<float>(flight);
            // The drone flies on down the road while it drops, so its props lie in a line
            // the pusher can take; hovering in place it would stack them into a tower
            // taller than the blade, most of which falls behind the vehicle.
            anim.AddState({.name = state,
                           .lengthSeconds = seconds,
                           .next = "Gone",
                           .moveBy = {0, 0, kDroneFlightSpeed * seconds}});
            anim.AddTransition(state, state, "Hover");
            anim.AddEvent(
                {.stateName = state, .normalizedTime = 0.99f, .functionName = "StopSpawning", .callback = [spawner] {
                     if (spawner) spawner->StopSpawning();
                 }});
        }
        drone.droneAnim = &anim;
    });
}

// Turns positions into empty children named "Point 1", "Point 2" and so on. FormInfo is added only
// when propsNeeded is 0 or more, so the default of -1 leaves it out. The points are moved into the
// function and only read there, so it can build any number of copies.
Template Formation(const std::string& name, std::vector<Vector3> points, int propsNeeded = -1) {
    return Template(name, [points = std::move(points), propsNeeded](GameObject& root) {
        int i = 0;
        for (const Vector3& point : points) Child(root, "Point " + std::to_string(++i), point);
        if (propsNeeded >= 0) root.AddComponent<FormInfo>().propsNeeded = propsNeeded;
    });
}

// The centre height of a prop resting on the road, with 0.01 of clearance so that it does not
// start out pressed into the surface.
constexpr float kGround = 0.5f * kPropSize + 0.01f;

// `x` is the middle of the columns, but `z` is the first row and later rows lie further on.
// Cluster(-0.6f, 12, 3, 3, 0.6f) gives x -1.2, -0.6 and 0 at z 12, 12.6 and 13.2.
std::vector<Vector3> Cluster(float x, float z, int columns, int rows, float spacing) {
    std::vector<Vector3> points;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            points.push_back({x + spacing * (static_cast<float>(c) - 0.5f * static_cast<float>(columns - 1)), kGround,
                              z + spacing * static_cast<float>(r)});
        }
    }
    return points;
}

// Keeps the parts in the order given and does not remove duplicates. The points are copied because
// elements of an initializer_list are const.
std::vector<Vector3> Join(std::initializer_list<std::vector<Vector3>> parts) {
    std::vector<Vector3> all;
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// Both ends are included: 14 points from z 10 to 46 lie 36 / 13, about 2.77, apart. A count of 1
// yields just the start point, which the styles use to place single objects, and 0 yields none.
std::vector<Vector3> Line(float x0, float z0, float x1, float z1, int count) {
    std::vector<Vector3> points;
    for (int i = 0; i < count; ++i) {
        const float t = count > 1 ? static_cast<float>(i) / static_cast<float>(count - 1) : 0;
        points.push_back({x0 + (x1 - x0) * t, kGround, z0 + (z1 - z0) * t});
    }
    return points;
}

// Loose props lie in narrow lines and clusters: a pile the vehicle has to steer far
// sideways, or one of more than the blade holds, spills (kMostPropsPerFormation).
std::vector<Vector3> Zigzag(float amplitude, float z0, float z1, int count) {
    // Needs a count of at least 2, since the step divides by count - 1. The sideways sway depends
    // on z alone and repeats about every 37.7 units, so two calls with the same amplitude lie on
    // the same curve.
    std::vector<Vector3> points;
    for (int i = 0; i < count; ++i) {
        const float z = z0 + (z1 - z0) * static_cast<float>(i) / static_cast<float>(count - 1);
        points.push_back({amplitude * std::sin(z / 6.0f), kGround, z});
    }
    return points;
}

// Seven props across the inside of the pusher: four, and three a step behind in the gaps.
std::vector<Vector3> Row(float z) {
    // The front four are at x -0.9, -0.3, 0.3 and 0.9; the three at z + 0.7 are at -0.6, 0 and
    // 0.6, halfway between them.
    return Join({Line(-0.9f, z, 0.9f, z, 4), Line(-0.6f, z + 0.7f, 0.6f, z + 0.7f, 3)});
}

// Sets the height outright and does not add to it, replacing the kGround that the helpers put in.
// It works on its own copy of the points.
std::vector<Vector3> Raised(std::vector<Vector3> points, float height) {
    for (Vector3& point : points) point.y = height;
    return points;
}

// Every formation here has 28 points: three clusters of 9 and a single one, two lines of 14
// (twice), zigzags of 20 and 8, and four rows of 7. Keep the total in mind when changing one, as
// the blade holds only so many.
PropStyle SmallProps() {
    PropStyle style;
    style.propType = PropStyle::kSmallProps;
    style.props = {LooseProp("Cube Red", 0), LooseProp("Cube Blue", 1), LooseProp("Cube Green", 2), CoinProp()};
    style.spawnForm = {
        Formation("Clusters", Join({Cluster(-0.6f, 12, 3, 3, 0.6f), Cluster(0.6f, 26, 3, 3, 0.6f),
                                    Cluster(-0.6f, 40, 3, 3, 0.6f), Line(0, 46, 0, 46, 1)})),
        Formation("Column", Join({Line(-0.3f, 10, -0.3f, 46, 14), Line(0.3f, 11, 0.3f, 47, 14)})),
        Formation("Twin Lines", Join({Line(-0.5f, 10, -0.5f, 44, 14), Line(0.5f, 10, 0.5f, 44, 14)})),
        Formation("Zigzag", Join({Zigzag(0.6f, 8, 48, 20), Zigzag(0.6f, 8.6f, 48.6f, 8)})),
        Formation("Rows", Join({Row(12), Row(22), Row(32), Row(42)})),
    };
    return style;
}

// Each formation places four containers. With five balls in a crate and six in a barrel, that
// releases 20 to 24 props, depending on the mix. The points are raised to kContainerHeight because
// Container's trigger is offset by that same height.
PropStyle FallingProps() {
    PropStyle style;
    style.propType = PropStyle::kFallingProps;
    style.props = {Container("Crate", 5, 0), Container("Barrel", 6, 1)};
    const float h = kContainerHeight;
    style.spawnForm = {
        Formation("Drop Line", Raised(Line(0, 14, 0, 44, 4), h)),
        Formation("Drop Pairs", Raised(Join({Line(-0.7f, 16, 0.7f, 16, 2), Line(-0.7f, 36, 0.7f, 36, 2)}), h)),
        Formation("Drop Zigzag", Raised(Join({Line(-1.0f, 12, -1.0f, 12, 1), Line(1.0f, 22, 1.0f, 22, 1),
                                              Line(-1.0f, 32, -1.0f, 32, 1), Line(1.0f, 42, 1.0f, 42, 1)}),
                                        h)),
    };
    return style;
}

PropStyle Drones() {
    PropStyle style;
    style.propType = PropStyle::kDrones;
    style.props = {Drone()};
    const float h = kDroneHeight;
    style.spawnForm = {
        Formation("Drone Pair", Raised(Line(0, 24, 0, 44, 2), h), 10),
        Formation("Drone Trio",
                  Raised(Join({Line(-1.2f, 20, -1.2f, 20, 1), Line(1.2f, 32, 1.2f, 32, 1), Line(0, 44, 0, 44, 1)}), h),
                  15),
    };
    return style;
}

PropStyle GiftProps() {
    PropStyle style;
    style.propType = "Gift Props";
    style.props = {GiftProp()};
    std::vector<Vector3> ring;
    for (int i = 0; i < 16; ++i) {
        // Dividing by 16, not 15, keeps the last point from falling on the first. The ring is an
        // oval, 2 wide to each side and 8 long each way around z 28: i = 0 gives x 2, z 28, and i
        // = 4 gives x 0, z 36.
        const float angle = 6.2831853f * static_cast<float>(i) / 16;
        ring.push_back({2.0f * std::cos(angle), 0.31f, 28 + 8 * std::sin(angle)});
    }
    // The heap is two clusters of 16, or 32 gifts, set 0.7 apart so that boxes 0.6 wide have a gap
    // of 0.1.
    style.spawnForm = {
        Formation("Gift Ring", ring),
        Formation("Gift Heap", Raised(Join({Cluster(0, 16, 4, 4, 0.7f), Cluster(0, 34, 4, 4, 0.7f)}), 0.31f)),
    };
    return style;
}

}  // namespace

Template LooseProp(const char* name, int materialIndex) {
    return Template(name, [materialIndex](GameObject& root) {
        MakeLoose(root, Vector3::One() * kPropSize, PropMaterial(materialIndex), PropModel(materialIndex));
    });
}

// The styles are built on the first call and kept in a function-local static, which C++
// initialises once even when threads race. Every caller shares the same data, and it is not const,
// so a change made through the pointer is seen by all.
const std::shared_ptr<PropStyleData>& PropStyles() {
    static const std::shared_ptr<PropStyleData> styles = [] {
        auto data = std::make_shared<PropStyleData>();
        data->propStyles = {SmallProps(), FallingProps(), Drones(), GiftProps()};
        return data;
    }();
    return styles;
}

}  // namespace scenes
