/*
 * Builds a debug panel in code: a canvas, a dark backdrop, then either a grid of buttons that each
 * launch one grant or two text readouts, and last the close button. The panel's TestBonanza or
 * TestMain component is given pointers to the widgets it works with. A grant goes from the
 * component's launchGrant hook into GrantQueue, and the outcome comes back through the `done`
 * callback.
 */
#include "scenes/DebugPanels.h"

#include "economy/GrantQueue.h"
#include "host/TestBonanza.h"
#include "host/TestMain.h"
#include "platform/engine/Button.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Text.h"
#include "scenes/SceneArt.h"
#include "scenes/SceneKit.h"

namespace scenes {

namespace {

using engine::GameObject;

constexpr int kSortOrder = 100;  // above the game's canvases
constexpr int kColumns = 8;
constexpr float kCellWidth = 128;
constexpr float kCellHeight = 88;

engine::Button& PlainButton(GameObject& parent, const std::string& name, engine::Vector2 position, engine::Vector2 size,
                            const std::string& text, int fontSize) {
    GameObject& object = Widget(parent, name, position, size);
    auto& image = object.AddComponent<engine::Image>();
    image.color = {0.2f, 0.4f, 0.8f, 1};
    auto& button = object.AddComponent<engine::Button>();
    DressButton(button, image, "blue");
    Label(object, name + " Text", {0, 0}, size, text, fontSize);
    return button;
}

void BuildBonanzaButtons(GameObject& panel) {
    auto& test = panel.AddComponent<TestBonanza>();
    test.launchGrant = [](int id, TestBonanza::Done done) {
        // `done` is captured by value so that it outlives this call if the queue answers later. It
        // reports success only for the Credited state; the reward is passed on as it came.
        GrantQueue::Enqueue(GrantQueue::kDebug, id,
                            [done](const GrantQueue::Grant& grant, const std::optional<RewardInCustomEvent>& reward) {
                                done(grant.state == GrantQueue::State::Credited, reward);
                            });
    };
    // Centres the grid: with 8 columns of 128 the first centre is at -448 and the last at 448.
    const float left = -kCellWidth * (kColumns - 1) / 2.0f;
    for (int id = TestBonanza::kFirstId; id <= TestBonanza::kLastId; ++id) {
        const int at = id - TestBonanza::kFirstId;
        // Fills row by row, downwards from y = 800. For example, at = 9 is column 1 of row 1,
        // which gives x = -320 and y = 712.
        const engine::Vector2 position{left + kCellWidth * static_cast<float>(at % kColumns),
                                       800 - kCellHeight * static_cast<float>(at / kColumns)};
        // Buttons are added in id order, so the one for an id sits at index id - kFirstId. Taking
        // 8 off the cell size leaves a gap between neighbours.
        test.buttons.emplace_back(&PlainButton(panel, TestBonanza::Label(id), position,
                                               {kCellWidth - 8, kCellHeight - 8}, TestBonanza::Label(id), 28));
    }
}

void BuildMainReadout(GameObject& panel) {
    auto& test = panel.AddComponent<TestMain>();
    test.balanceText = &Label(panel, "Debug Balance", {0, 300}, {1000, 200}, "", 44);
    test.timeText = &Label(panel, "Debug Time", {0, 100}, {1000, 100}, "", 44);
}

}  // namespace

GameObject* BuildDebugPanel(engine::Engine& engine, const std::string& which) {
    // Checked before anything is created, so an unknown name leaves no empty canvas behind. The
    // two-way choices below also rely on it.
    if (which != kDebugPanelBonanza && which != kDebugPanelMain) return nullptr;
    GameObject& canvas = engine.CreateObject(kDebugCanvasName);
    canvas.AddComponent<engine::RectTransform>().SetSizeDelta(
        {engine::Canvas::kReferenceWidth, engine::Canvas::kReferenceHeight});
    canvas.AddComponent<engine::Canvas>().sortOrder = kSortOrder;
    canvas.MarkSurvivesSceneLoad();
    GameObject& panel =
        engine.CreateObject(which == kDebugPanelBonanza ? "TestBonanza" : "TestMain", &canvas.transform());
    Stretch(panel);
    panel.AddComponent<engine::Image>().color = {0, 0, 0, 0.75f};
    if (which == kDebugPanelBonanza) {
        BuildBonanzaButtons(panel);
    } else {
        BuildMainReadout(panel);
    }
    engine::Button& close = PlainButton(panel, kDebugCloseName, {0, -860}, {400, 120}, "Close", 48);
    // The listener keeps a handle and tests it, since the canvas may be gone by the time of a
    // click. Closing only deactivates the canvas, so it can be shown again.
    const engine::Handle<GameObject> shown(canvas);
    close.onClick.AddListener([shown] {
        if (shown) shown->SetActive(false);
    });
    return &canvas;
}

}  // namespace scenes
