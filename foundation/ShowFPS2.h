#pragma once
// An on-screen frame-rate display: frames counted over at least UpdateInterval seconds
// of real time, shown as "FPS:" and two decimals in m_Text. Without a text widget it
// shows its own label, "FPS: " and the rate, at x 100, y 100 from the top left of the
// screen, 200 x 200, on a canvas of its own above the game's.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Text.h"

class ShowFPS2 : public engine::Component {
public:
    static constexpr float DEFAULT_UPDATE_INTERVAL = 0.5f;
    static constexpr int LABEL_SORT_ORDER = 32767;  // above every canvas of the game
    static constexpr float LABEL_X = 100, LABEL_Y = 100, LABEL_SIZE = 200;
    static constexpr const char* LABEL_OBJECT_NAME = "ShowFPS2 label";

    // Set in the scene.
    engine::Handle<engine::Text> m_Text;
    float UpdateInterval = DEFAULT_UPDATE_INTERVAL;

    float fps() const { return _fps; }
    // The text widget that shows the rate: m_Text, or the own label.
    engine::Text* display() const;

    void Start() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    void MakeLabel();
    void Show();

    double _lastInterval = 0;
    int _frames = 0;
    float _fps = 0;
    engine::Handle<engine::GameObject> mLabelObject;
    engine::Handle<engine::Text> mLabel;
};
