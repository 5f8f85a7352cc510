#include "foundation/ShowFPS2.h"

#include <fmt/format.h>

#include "platform/engine/Canvas.h"
#include "platform/engine/Engine.h"
#include "platform/engine/RectTransform.h"

engine::Text* ShowFPS2::display() const {
    if (m_Text.valid()) return m_Text.get();
    return mLabel.valid() ? mLabel.get() : nullptr;
}

void ShowFPS2::Start() {
    _lastInterval = gameObject().engine().realtimeSinceStartup();
    _frames = 0;
    if (!m_Text.valid()) MakeLabel();
    Show();
}

void ShowFPS2::Update() {
    ++_frames;
    const double timeNow = gameObject().engine().realtimeSinceStartup();
    if (timeNow > _lastInterval + UpdateInterval) {
        _fps = static_cast<float>(_frames / (timeNow - _lastInterval));
        _frames = 0;
        _lastInterval = timeNow;
        Show();
    }
}

void ShowFPS2::OnEnable() {
    if (mLabelObject.valid()) mLabelObject->SetActive(true);
}

void ShowFPS2::OnDisable() {
    if (mLabelObject.valid()) mLabelObject->SetActive(false);
}

void ShowFPS2::OnDestroy() {
    if (mLabelObject.valid()) gameObject().engine().Destroy(*mLabelObject);
}

void ShowFPS2::RemapReferences(const engine::CloneMap& map) {
    m_Text = map.Map(m_Text);
    // A copy makes its own label when it starts.
    mLabelObject = nullptr;
    mLabel = nullptr;
}

void ShowFPS2::MakeLabel() {
    engine::Engine& engine = gameObject().engine();
    // A root object of its own: a canvas under a scene object would sit wherever that
    // object is. It lives as long as this component, across scene loads too.
    engine::GameObject& root = engine.CreateObject(LABEL_OBJECT_NAME);
    root.MarkSurvivesSceneLoad();
    root.AddComponent<engine::RectTransform>();
    root.AddComponent<engine::Canvas>().sortOrder = LABEL_SORT_ORDER;

    engine::GameObject& label = engine.CreateObject("Text", &root.transform());
    auto& rect = label.AddComponent<engine::RectTransform>();
    rect.SetAnchors({0, 1}, {0, 1});  // the top left corner
    rect.SetPivot({0, 1});
    rect.SetSizeDelta({LABEL_SIZE, LABEL_SIZE});
    rect.SetAnchoredPosition({LABEL_X, -LABEL_Y});
    auto& text = label.AddComponent<engine::Text>();
    text.color = engine::Color::White();
    text.raycastTarget = false;  // a display, not a control
    mLabelObject = &root;
    mLabel = &text;
}

void ShowFPS2::Show() {
    if (m_Text.valid()) {
        m_Text->text = fmt::format("FPS:{:.2f}", _fps);
    } else if (mLabel.valid()) {
        mLabel->text = fmt::format("FPS: {:.2f}", _fps);
    }
}
