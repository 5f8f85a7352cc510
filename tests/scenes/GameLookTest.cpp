// What the game scene shows a player: the gate's counter standing over the road and
// clear of the score, and each level's theme with its own ground and sky.
#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <tuple>

#include "gameplay/FallingProp.h"
#include "gameplay/GameplayFixture.h"
#include "gameplay/LevelTheme.h"
#include "gameplay/Prop.h"
#include "gameplay/PropStyleData.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Image.h"
#include "platform/engine/Material.h"
#include "platform/engine/Mesh.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/Text.h"
#include "platform/engine/WorldCanvas.h"
#include "platform/physics/Collider.h"
#include "platform/render/FrameBuffer.h"
#include "platform/render/Renderer.h"
#include "scenes/PropTemplates.h"
#include "scenes/RoadTemplates.h"
#include "scenes/SceneAssets.h"
#include "scenes/ThemedScenery.h"

namespace {

using engine::Color32;

// Plays the game scene without a window and judges it by rendered pixels, material colours and
// object state. To find the pixels that belong to one thing, a test draws the same moment twice,
// with that thing switched on and off, and keeps the positions that changed. Theme tests ask for
// new themes until each backdrop has appeared, then check the scene under each one. The drawing
// tests share one renderer, whose width of 540 is built into their row and column sums.
class GameLookTest : public GameplayTest {
protected:
    // Copies the rows from the top down into one flat list, so index i lies in row i / 540 and
    // column i % 540. Being a copy, it can be held while the next frame is drawn.
    std::vector<uint32_t> Frame() {
        const render::FrameBuffer& frame = renderer.Draw(engine);
        std::vector<uint32_t> pixels;
        for (int y = 0; y < frame.height(); ++y)
            pixels.insert(pixels.end(), frame.row(y), frame.row(y) + frame.width());
        return pixels;
    }
    // Both frames must have the same size, since `b` is read at each index of `a`. The indices
    // come out ascending, so the first one lies in the topmost changed row.
    static std::vector<size_t> Changed(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
        std::vector<size_t> out;
        for (size_t i = 0; i < a.size(); ++i) {
            if (a[i] != b[i]) out.push_back(i);
        }
        return out;
    }
    // Brings on every theme once and hands each to `look`, counted from 1.
    void ForEveryTheme(const std::function<void(LevelTheme&, int)>& look) {
        // NewTheme may bring back a theme already seen, so themes are told apart by their backdrop
        // sprite and the search stops after 60 tries.
        LevelTheme& theme = *game().levelTheme;
        std::set<std::shared_ptr<engine::Sprite>> seen;
        for (int i = 0; i < 60 && seen.size() < scenes::Assets().backdropLooks.size(); ++i) {
            theme.NewTheme();
            StepFrames(1);
            // `second` is true only for a sprite not met before, and the set's size after the
            // insertion is the number handed on: 1 for the first theme.
            if (seen.insert(theme.bgImage->sprite).second) look(theme, static_cast<int>(seen.size()));
        }
        // Fails when some theme did not turn up within the tries, so a caller's checks cannot pass
        // by skipping one.
        EXPECT_EQ(seen.size(), scenes::Assets().backdropLooks.size());
    }
    render::Renderer renderer{540, 960};
};

TEST_F(GameLookTest, TheGateCounterStaysBelowTheScoreAllTheWayToTheGate) {
    LoadGame();
    ScoreCounter& counter = gate(1);
    auto* canvas = counter.scoreText->gameObject().GetComponentInParent<engine::WorldCanvas>();
    ASSERT_NE(canvas, nullptr);
    DriveOn();
    // The HUD's score in frame rows (the frame is half the reference size, y down).
    const auto* scoreRect = game().scoreText->gameObject().GetComponent<engine::RectTransform>();
    ASSERT_TRUE(scoreRect && game().scoreText->gameObject().activeInHierarchy());
    // worldRect counts y upwards in a height of 1920, while frame rows count downwards in 960. A
    // bottom edge at y 1700 becomes row (1920 - 1700) / 2 = 110.
    const double scoreBottomRow = (1920 - scoreRect->worldRect().y) / 2;
    int looks = 0;
    for (float z : {0.0f, 15.0f, 30.0f, 45.0f, 55.0f}) {
        ASSERT_TRUE(StepUntil([&] { return at().z > z; }, 30)) << z;
        const auto shown = Frame();
        // No frame is stepped between the two drawings, so whatever differs is the counter and not
        // the moving vehicle or road.
        canvas->SetEnabled(false);
        const std::vector<size_t> counterPixels = Changed(shown, Frame());
        canvas->SetEnabled(true);
        // The counter may be out of sight at a stop, but the check after the loop allows that at
        // only one of the five.
        if (counterPixels.empty()) continue;
        ++looks;
        // The first index belongs to the counter's topmost row: index 108030 gives row 200. If
        // that row is below the score, the whole counter is.
        EXPECT_GT(static_cast<double>(counterPixels.front() / 540), scoreBottomRow) << "vehicle at z " << at().z;
    }
    EXPECT_GE(looks, 4);
}

TEST_F(GameLookTest, EachThemeBringsItsOwnGroundAndSky) {
    LoadGame();
    LevelTheme& theme = *game().levelTheme;
    const auto pixels = [&] {
        const render::FrameBuffer& frame = renderer.Draw(engine);
        return std::pair{frame.PixelAt(270, 5), frame.PixelAt(5, 500)};  // the sky, a field
    };
    std::set<std::shared_ptr<engine::Sprite>> seen;
    std::set<std::tuple<int, int, int, int, int, int>> looks;
    for (int i = 0; i < 40 && seen.size() < scenes::Assets().backdropLooks.size(); ++i) {
        theme.NewTheme();
        StepFrames(1);
        const auto picture = theme.bgImage->sprite;
        if (!seen.insert(picture).second) continue;
        const auto [sky, field] = pixels();
        // Themes with the same sky and field colours fall together into one entry, which leaves
        // this set smaller than `seen` and fails the last check.
        looks.insert({sky.r, sky.g, sky.b, field.r, field.g, field.b});
        // The look is found by its picture, then the shared ground material and the main camera
        // must carry that look's colours.
        for (const scenes::BackdropLook& look : scenes::Assets().backdropLooks) {
            if (look.picture != picture) continue;
            EXPECT_EQ(scenes::Assets().ground->color(), look.ground);
            EXPECT_EQ(engine::Camera::main()->skyColor, look.sky);
        }
    }
    EXPECT_EQ(seen.size(), scenes::Assets().backdropLooks.size());
    EXPECT_EQ(looks.size(), seen.size()) << "every theme looks different in the frame";
}

// What a renderer shows most of: the material's colour times the corner colour that
// covers the most triangles of its model.
engine::Color MainColor(const engine::MeshRenderer& renderer) {
    const engine::Color paint = renderer.material->color();
    // Without a mesh there are no corner colours to weigh, so the material's colour stands alone.
    if (!renderer.mesh) return paint;
    std::map<std::tuple<float, float, float>, int> triangles;
    const engine::Mesh& mesh = *renderer.mesh;
    // Three indices make a triangle, and the colour of its first corner counts for all of it.
    // Triangles are counted whatever their size.
    for (size_t i = 0; i < mesh.triangles.size(); i += 3) {
        const engine::Color c = mesh.colors[mesh.triangles[i]];
        ++triangles[{c.r, c.g, c.b}];
    }
    auto most = triangles.begin();
    for (auto it = triangles.begin(); it != triangles.end(); ++it) {
        // On a tie the colour that sorts first in the map stays. The mesh needs at least one
        // triangle for `most` to point at an entry.
        if (it->second > most->second) most = it;
    }
    const auto [r, g, b] = most->first;
    // Multiplied channel by channel: a grey paint of 0.5 over a pure red corner gives 0.5, 0, 0.
    return {paint.r * r, paint.g * g, paint.b * b, 1};
}

// Straight-line distance in RGB with alpha left out: 0 for equal colours, about 1.73 between black
// and white.
double Distance(engine::Color a, engine::Color b) {
    return std::sqrt((a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) + (a.b - b.b) * (a.b - b.b));
}

TEST_F(GameLookTest, EveryPropStandsOutFromTheRoadAndTheGroundOfEveryTheme) {
    // For colours that differ equally in all three channels, 0.45 means a gap of about 0.26 in
    // each and 0.3 about 0.17.
    constexpr double kFromRoad = 0.45, kFromGround = 0.3;  // RGB distance, channels 0 to 1
    LoadGame();
    ForEveryTheme([&](LevelTheme& theme, int seen) {
        const engine::Color road = theme.platformMaterial->color(), ground = scenes::Assets().ground->color();
        int judged = 0;
        for (const PropStyle& style : scenes::PropStyles()->propStyles) {
            for (const engine::Template& prop : style.props) {
                for (const engine::MeshRenderer* shown :
                     prop.Inspect(engine).GetComponentsInChildren<engine::MeshRenderer>(true)) {
                    const engine::GameObject& object = shown->gameObject();
                    // Loose props and the containers that drop them; a textured special
                    // prop's colour changes with its texture, its ribbons are judged.
                    const bool isProp =
                        object.tag == Prop::kTag || object.GetComponent<FallingProp>() ||
                        (object.transform().parent() && object.transform().parent()->gameObject().tag == Prop::kTag);
                    // The tag is looked for on the piece and its direct parent only, so a piece
                    // nested deeper counts only if it has a FallingProp itself.
                    if (!isProp || shown->material->mainTexture()) continue;
                    ++judged;
                    const engine::Color main = MainColor(*shown);
                    EXPECT_GE(Distance(main, road), kFromRoad)
                        << prop.name() << "/" << object.name << " on road of theme " << seen;
                    EXPECT_GE(Distance(main, ground), kFromGround)
                        << prop.name() << "/" << object.name << " on ground of theme " << seen;
                }
            }
        }
        // Keeps the test from passing when the filter above lets hardly anything through.
        EXPECT_GE(judged, 8);
    });
}

TEST_F(GameLookTest, EveryThemeStandsItsSceneryInTheFieldsClearOfTheRoad) {
    LoadGame();
    ForEveryTheme([&](LevelTheme&, int seen) {
        const auto sceneries = engine.FindObjectsOfType<scenes::ThemedScenery>();
        EXPECT_FALSE(sceneries.empty());
        // Holds mesh addresses, so pieces that share one mesh count as a single model.
        std::set<const engine::Mesh*> models;
        for (const scenes::ThemedScenery* scenery : sceneries) {
            for (const engine::MeshRenderer* piece :
                 scenery->gameObject().GetComponentsInChildren<engine::MeshRenderer>()) {
                ASSERT_TRUE(piece->isDrawn() && piece->mesh);
                EXPECT_TRUE(piece->gameObject().GetComponents<engine::Collider>().empty());
                models.insert(piece->mesh.get());
                // Starts beyond any real corner and shrinks to the smallest sideways distance from
                // x = 0 in world space: corners at x -7.5 and -6 give 6.
                float nearest = 1e9f;
                for (const engine::Vector3& corner : piece->mesh->positions) {
                    nearest = std::min(nearest, std::fabs(piece->transform().TransformPoint(corner).x));
                }
                EXPECT_GT(nearest, scenes::kFieldInnerX) << "theme " << seen;
            }
        }
        EXPECT_GE(models.size(), 2u) << "theme " << seen;
    });
}

TEST_F(GameLookTest, ACountedPropGrowsTheCountAMomentAndAnOpeningGateShakesTheCamera) {
    LoadGame();
    ScoreCounter& counter = gate(1);
    DriveOn();
    ASSERT_TRUE(StepUntil([&] { return at().z > 20; }, 30));
    const int restSize = counter.scoreText->fontSize;
    engine::GameObject* prop = engine.FindObjectsWithTag(Prop::kTag).front();
    // One unit below the counter's own position is where the gate counts a prop, so the test need
    // not push one there with the vehicle.
    prop->transform().SetPosition(counter.transform().position() + engine::Vector3{0, -1, 0});
    const int before = counter.localScore;
    ASSERT_TRUE(StepUntil([&] { return counter.localScore > before; }, 1));
    int largest = restSize;
    for (int i = 0; i < 30; ++i) {
        StepFrames(1);
        // The peak may fall on any frame, so the largest size is kept. The same 30 frames must
        // also bring the text back to its resting size.
        largest = std::max(largest, counter.scoreText->fontSize);
    }
    // Multiplied before dividing to keep whole numbers exact: a resting size of 100 must be passed
    // by more than 20.
    EXPECT_GT(largest, restSize * 6 / 5);
    EXPECT_EQ(counter.scoreText->fontSize, restSize);

    engine::Transform& view = engine::Camera::main()->transform();
    // The local position leaves out any movement of a parent, so only the shake itself is
    // measured.
    const engine::Vector3 rest = view.localPosition();
    counter.OpenGates();
    // The confetti turning active marks the moment the gate opens, and the shake is measured from
    // there.
    ASSERT_TRUE(StepUntil([&] { return counter.confetti->activeSelf(); }, 10));
    float moved = 0;
    for (int i = 0; i < 10; ++i) {
        StepFrames(1);
        moved = std::max(moved, engine::Vector3::Distance(view.localPosition(), rest));
    }
    EXPECT_GT(moved, 0.02f);
    EXPECT_LT(moved, 0.3f);
    StepSeconds(1);
    // Compared exactly, so a shake that leaves even a small drift behind fails.
    EXPECT_EQ(view.localPosition(), rest);
}

TEST_F(GameLookTest, TheGateCounterShowsAheadAndChangesWhenAPropIsCounted) {
    LoadGame();
    ScoreCounter& counter = gate(1);
    // Near the end of the first part, stopped, the camera settled.
    DriveOn();
    ASSERT_TRUE(StepUntil([&] { return at().z > 45; }, 30));
    // With the vehicle halted and the camera given a second to settle, frames taken before and
    // after the count can be compared pixel by pixel.
    player().Stop();
    StepSeconds(1);
    auto* canvas = counter.scoreText->gameObject().GetComponentInParent<engine::WorldCanvas>();
    ASSERT_NE(canvas, nullptr);
    const auto shown = Frame();

    canvas->SetEnabled(false);
    const std::vector<size_t> counterPixels = Changed(shown, Frame());
    canvas->SetEnabled(true);
    // Ahead of the vehicle, in the middle of the road, in the upper half of the frame.
    ASSERT_GT(counterPixels.size(), 100u);
    // Row below 480 is the upper half of 960, and the column must lie within 120 of the middle,
    // 150 to 390.
    for (size_t i : counterPixels) {
        EXPECT_LT(i / 540, 480u);
        EXPECT_NEAR(static_cast<double>(i % 540), 270.0, 120.0);
    }

    // A prop dropped into the gate is counted, and the counter's text redraws.
    engine::GameObject* prop = engine.FindObjectsWithTag(Prop::kTag).front();
    prop->transform().SetPosition(counter.transform().position() + engine::Vector3{0, -1, 0});
    const int before = counter.localScore;
    for (int i = 0; i < 30 && counter.localScore == before; ++i) StepFrames(1);
    ASSERT_EQ(counter.localScore, before + 1);
    // The prop is taken away before the second frame so that it cannot itself change pixels in
    // front of the counter.
    engine.Destroy(*prop);
    StepFrames(1);
    const auto counted = Frame();
    int changedOnCounter = 0;
    // Only positions the counter covered in the first frame are compared, so changes elsewhere in
    // the scene do not count.
    for (size_t i : counterPixels) changedOnCounter += counted[i] != shown[i] ? 1 : 0;
    EXPECT_GT(changedOnCounter, 10);
}

TEST_F(GameLookTest, EveryPropLooksDifferentFromTheOthers) {
    // Each prop template of every style alone before a plain camera, seen from the
    // player's angle: the outlines of what it draws differ from prop to prop.
    engine::GameObject& rig = engine.CreateObject("Look Camera");
    // No game scene is loaded here, so this rig is tagged as the main camera for the renderer to
    // draw through.
    rig.tag = engine::Camera::kMainCameraTag;
    rig.transform().SetPosition({0, 3, -4});
    rig.transform().SetEulerAngles({35, 0, 0});
    auto& camera = rig.AddComponent<engine::Camera>();
    camera.clearColor = {0, 0, 0, 1};
    std::vector<std::pair<std::string, std::vector<bool>>> silhouettes;
    for (const PropStyle& style : scenes::PropStyles()->propStyles) {
        for (const engine::Template& prop : style.props) {
            engine::GameObject& made = engine.Instantiate(prop, {0, 0.5f, 0}, engine::Quaternion::Identity());
            // Containers and drones hang high over the road: bring them into view.
            made.transform().SetPosition({0, 0.5f, 0});
            const render::FrameBuffer& frame = renderer.Draw(engine);
            std::vector<bool> mask;
            for (int y = 0; y < frame.height(); ++y) {
                for (int x = 0; x < frame.width(); ++x) {
                    const Color32 c = frame.PixelAt(x, y);
                    // The background is black, so a pixel whose channels add up to more than 60
                    // belongs to the prop: 20, 20, 20 is still background, 21, 20, 20 is not.
                    mask.push_back(c.r + c.g + c.b > 60);
                }
            }
            silhouettes.emplace_back(prop.name(), std::move(mask));
            // Hidden before the next prop is made, so each silhouette shows one prop alone.
            made.SetActive(false);
        }
    }
    ASSERT_GE(silhouettes.size(), 8u);
    for (size_t a = 0; a < silhouettes.size(); ++a) {
        for (size_t b = a + 1; b < silhouettes.size(); ++b) {
            const auto& [nameA, maskA] = silhouettes[a];
            const auto& [nameB, maskB] = silhouettes[b];
            // Drops are the same props as the small ones, by design.
            if (nameA.starts_with("Drop") || nameB.starts_with("Drop")) continue;
            int differ = 0, covered = 0;
            for (size_t i = 0; i < maskA.size(); ++i) {
                differ += maskA[i] != maskB[i] ? 1 : 0;
                covered += maskA[i] || maskB[i] ? 1 : 0;
            }
            // The pixels covered by just one of the two must exceed a tenth of those covered by
            // either. Two props of 5000 pixels that share 4000 differ in 2000 out of 6000 and
            // pass, as 600 is the limit. Two that draw nothing fail, since 0 is not above 0.
            EXPECT_GT(differ, covered / 10) << nameA << " and " << nameB;
        }
    }
}

}  // namespace
