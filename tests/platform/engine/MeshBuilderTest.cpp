// Low-poly meshes built from parts: closed, every face turned outwards, in the part's colour.
#include "platform/engine/MeshBuilder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::Color;
using engine::MeshBuilder;
using engine::Quaternion;
using engine::Vector3;

struct PartCase {
    std::string name;
    int sides;  // 0 for a box
    float bottomRadius, topRadius;
};

// Every part is turned and moved away from the origin, built alone, and then judged only by its
// triangles and per-corner arrays.
TEST(MeshBuilderTest, EveryPartIsClosedAndFacesAwayFromItsCentre) {
    const Vector3 center{1, 2, -3};
    const Color color{0.2f, 0.4f, 0.6f, 1};
    const PartCase cases[] = {
        {"box", 0, 0, 0},           {"cylinder", 12, 0.5f, 0.5f}, {"pyramid", 4, 0.7f, 0},      {"cone", 9, 0.5f, 0},
        {"frustum", 6, 0.8f, 0.3f}, {"funnel", 5, 0.2f, 0.9f},    {"hanging cone", 7, 0, 0.6f},
    };
    for (const PartCase& part : cases) {
        SCOPED_TRACE(part.name);
        MeshBuilder builder;
        // The offset and the turn about three axes make sure that corners and normals are both
        // transformed: a normal left in the part's own space would disagree with its face below.
        const engine::PartPlacement at{center, Quaternion::Euler({30, 45, 10})};
        if (part.sides == 0)
            builder.AddBox(at, {1, 2, 3}, color);
        else
            builder.AddPrism(at, part.sides, part.bottomRadius, part.topRadius, 1.5f, color);
        const auto mesh = builder.Build();
        ASSERT_EQ(mesh->normals.size(), mesh->positions.size());
        ASSERT_EQ(mesh->colors.size(), mesh->positions.size());
        ASSERT_FALSE(mesh->triangles.empty());
        ASSERT_EQ(mesh->triangles.size() % 3, 0u);
        Vector3 area{};  // of a closed surface, the face areas sum to nothing
        for (size_t i = 0; i < mesh->triangles.size(); i += 3) {
            const Vector3 a = mesh->positions[mesh->triangles[i]], b = mesh->positions[mesh->triangles[i + 1]],
                          c = mesh->positions[mesh->triangles[i + 2]];
            // The cross product points to the side the winding order faces, and its length is
            // twice the triangle's area.
            const Vector3 face = Vector3::Cross(b - a, c - a);
            EXPECT_GT(face.Length(), 1e-5f) << "triangle " << i / 3 << " has no area";
            // The parts are convex: a face turned out looks away from the centre.
            EXPECT_GT(Vector3::Dot(face, (a + b + c) / 3 - center), 0) << "triangle " << i / 3;
            // Winding and stored normals are separate data, so a face can be wound outwards and
            // still be lit from inside; the first corner's normal is enough to compare the sides.
            EXPECT_GT(Vector3::Dot(face, mesh->normals[mesh->triangles[i]]), 0) << "triangle " << i / 3;
            area = area + face;
        }
        // A missing or flipped triangle would leave its own area vector over in the sum.
        EXPECT_LT(area.Length(), 1e-3f);
        for (const Color& corner : mesh->colors) EXPECT_EQ(corner.b, color.b);
    }
}

TEST(MeshBuilderTest, BuildingHandsOverTheMeshAndStartsAgain) {
    MeshBuilder builder;
    const auto one = builder.AddBox({}, Vector3::One(), Color::White()).Build();
    const auto two =
        builder.AddBox({}, Vector3::One(), Color::White()).AddBox({{2, 0, 0}}, Vector3::One(), Color::White()).Build();
    // Three boxes here would mean that the first Build had left its box in the builder.
    EXPECT_EQ(two->triangles.size(), 2 * one->triangles.size());
    // Six sides of two triangles with three indices each give 36.
    EXPECT_EQ(one->triangles.size(), 36u);
}

}  // namespace
