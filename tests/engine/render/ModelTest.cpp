/*
 * Checks the meshes built from primitive shapes, the library that caches them by name, and colour
 * gradients. Shapes are judged by measuring the mesh: a signed volume shows size and winding
 * together, and the normals are compared with the winding triangle by triangle. The library is
 * driven by a source callback that counts its reads and throws for an unknown name, which shows
 * when a result or a failure is reused.
 */
#include "engine/base/Log.h"
#include "engine/render/Gradient.h"
#include "engine/render/Model.h"

#include <gtest/gtest.h>

#include <glm/gtc/constants.hpp>

#include <stdexcept>

namespace {

using namespace engine;

// Volume enclosed by the triangles, positive when every face looks outwards.
float SignedVolume(const Mesh& mesh) {
    float volume = 0;
    const auto& v = mesh.Vertices();
    // Vertices come three to a triangle without indices. Each triangle forms a tetrahedron with
    // the origin, and the signed parts outside a closed mesh cancel, so the solid may lie
    // anywhere. Writing the bound as i + 2 keeps an empty mesh from wrapping below zero.
    for (std::size_t i = 0; i + 2 < v.size(); i += 3)
        volume += glm::dot(v[i].position, glm::cross(v[i + 1].position, v[i + 2].position)) / 6.0f;
    return volume;
}

TEST(Model, PrimitivesAreClosedOutwardFacingSolidsOfTheirSize) {
    struct Case {
        PrimitiveShape shape;
        float volume;  // of the ideal shape; facets make round ones a little smaller
        float tolerance;
    };
    const float pi = glm::pi<float>();
    // Ideal volumes follow from unit-sized shapes: a cylinder of radius 0.5 and height 1 holds pi
    // / 4 and a cone a third of that. The torus has radius 0.5 and tube radius 0.1; the arc is a
    // quarter turn at radius 0.5 with a 0.1 by 0.1 section.
    for (auto [shape, volume, tolerance] :
         {Case{PrimitiveShape::Box, 1.0f, 1e-4f}, Case{PrimitiveShape::Wedge, 0.5f, 1e-4f},
          Case{PrimitiveShape::Cylinder, pi / 4, 0.06f}, Case{PrimitiveShape::Cone, pi / 12, 0.03f},
          Case{PrimitiveShape::Sphere, pi / 6, 0.09f},
          Case{PrimitiveShape::Torus, 2 * pi * pi * 0.5f * 0.1f * 0.1f, 0.02f},
          Case{PrimitiveShape::Arc, 0.5f * pi * 0.5f * 0.1f * 0.1f, 0.002f}}) {
        SCOPED_TRACE(static_cast<int>(shape));
        ModelPrimitive primitive{.shape = shape};
        if (shape == PrimitiveShape::Arc) primitive.arc = 90;
        Mesh mesh;
        AddPrimitive(mesh, primitive);
        EXPECT_NEAR(SignedVolume(mesh), volume, tolerance);
        // Each face's normal agrees with its winding.
        const auto& v = mesh.Vertices();
        // The cross product's length is twice the triangle's area, so a triangle without area
        // gives 0 and fails as well.
        for (std::size_t i = 0; i < v.size(); i += 3)
            ASSERT_GT(
                glm::dot(glm::cross(v[i + 1].position - v[i].position, v[i + 2].position - v[i].position),
                         v[i].normal),
                0);
    }
}

TEST(Model, ATopIsABoxsTopFaceAloneFacingUp) {
    ModelPrimitive primitive{.shape = PrimitiveShape::Top, .position = {0, -0.5f, 0}, .scale = {2, 1, 3}};
    Mesh mesh;
    AddPrimitive(mesh, primitive);
    ASSERT_EQ(mesh.TriangleCount(), 2u);
    for (const auto& vertex : mesh.Vertices()) {
        // The centre is at -0.5 and the height is 1, so the top lies at -0.5 + 0.5 = 0.
        EXPECT_NEAR(vertex.position.y, 0.0f, 1e-6f);  // where the box placed so would have its top
        EXPECT_NEAR(vertex.normal.y, 1.0f, 1e-6f);
    }
    EXPECT_NEAR(mesh.LocalBounds().max.x - mesh.LocalBounds().min.x, 2.0f, 1e-5f);
    EXPECT_NEAR(mesh.LocalBounds().max.z - mesh.LocalBounds().min.z, 3.0f, 1e-5f);
}

TEST(Model, PrimitivesArePlacedScaledTurnedAndMirroredAsWritten) {
    ModelRecord record;
    record.primitives.push_back({.shape = PrimitiveShape::Box,
                                 .color = Color(1, 0, 0),
                                 .position = {10, 0, 0},
                                 .rotation = {0, 90, 0},
                                 .scale = {2, 1, 4}});
    // A negative scale on one axis reverses the winding, so the builder has to turn the triangles
    // back for the faces to look outwards.
    record.primitives.push_back({.shape = PrimitiveShape::Box, .scale = {-1, 1, 1}});
    auto mesh = BuildModel(record);
    ASSERT_EQ(mesh->TriangleCount(), 24u);
    // Turned a quarter about y, the long side (z, 4) lies along x.
    EXPECT_NEAR(mesh->LocalBounds().max.x, 12.0f, 1e-4f);
    // The box's x size of 2 now lies along z, giving -1; the mirrored unit box reaches only -0.5.
    EXPECT_NEAR(mesh->LocalBounds().min.z, -1.0f, 1e-4f);
    EXPECT_EQ(mesh->Vertices().front().color, glm::u8vec4(255, 0, 0, 255));
    // Box volumes are 2 * 1 * 4 = 8 and 1; a mirrored box left inside out would count as -1 and
    // give 7.
    EXPECT_NEAR(SignedVolume(*mesh), 8.0f + 1.0f, 1e-3f);  // the mirrored box still faces out
}

TEST(Model, LibraryBuildsEachModelOnceAndReportsAMissingOneOnce) {
    ModelLibrary library;
    int reads = 0;
    library.SetSource([&](std::string_view name) {
        ++reads;
        if (name != "Rock") throw std::runtime_error("models/" + std::string(name) + ".yaml: no such file");
        return ModelRecord{{{.shape = PrimitiveShape::Sphere}}};
    });
    auto first = library.Find("Rock");
    EXPECT_TRUE(first);
    EXPECT_EQ(library.Find("Rock"), first);
    // Compared as a difference, because errors logged by earlier tests may already be in the
    // count.
    std::size_t errors = log::ErrorCount();
    EXPECT_FALSE(library.Find("Tree"));
    EXPECT_FALSE(library.Find("Tree"));
    EXPECT_EQ(log::ErrorCount(), errors + 1);
    // One read for Rock and one for Tree: the failure is remembered just as the mesh is, so a
    // missing model is neither read nor reported again.
    EXPECT_EQ(reads, 2);
}

TEST(Gradient, BlendsBetweenKeysAndHoldsBeyondThem) {
    Gradient gradient;
    // The keys are given out of time order, so evaluation must not depend on how they are listed.
    gradient.colorKeys = {{Color(0, 0, 1), 1.0f}, {Color(1, 0, 0), 0.5f}};
    gradient.alphaKeys = {{1.0f, 0.0f}, {0.0f, 1.0f}};
    struct Case {
        float time;
        Color color;
    };
    // At 0.75 the colour is halfway from red at 0.5 to blue at 1, while alpha, falling from 1 to 0
    // over the whole range, is 0.25. Times 0 and 2 lie outside the colour keys and take the
    // nearest one.
    for (auto [time, color] : {Case{0.0f, Color(1, 0, 0, 1)}, Case{0.5f, Color(1, 0, 0, 0.5f)},
                               Case{0.75f, Color(0.5f, 0, 0.5f, 0.25f)}, Case{2.0f, Color(0, 0, 1, 0)}}) {
        SCOPED_TRACE(time);
        Color got = gradient.Evaluate(time);
        EXPECT_NEAR(got.r, color.r, 1e-5f);
        EXPECT_NEAR(got.b, color.b, 1e-5f);
        EXPECT_NEAR(got.a, color.a, 1e-5f);
    }
    // Without keys there is nothing to blend, and the result is opaque white.
    EXPECT_EQ(Gradient().Evaluate(0.3f), Color::White());
}

}  // namespace
