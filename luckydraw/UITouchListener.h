#pragma once
// Turns the primary pointer's movement over a rectangle into scratch points in the
// rectangle's own coordinates (origin at its lower-left corner): a point where the
// pointer goes down and where it is lifted, and between frames a curve through the last
// positions sampled about every `radius` pixels, so a fast drag leaves no gaps.
#include <functional>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/MathTypes.h"
#include "platform/engine/Object.h"

namespace engine {
class Camera;
}

class UITouchListener : public engine::Component {
public:
    static constexpr int kDefaultRadius = 2;
    // The scratch radius over this: the spacing of the points along a drag.
    static constexpr int kSpacingDivisor = 6;
    static constexpr float kMinMove = 0.5f;

    // The reference canvas is the screen; the camera is kept for scenes that set one.
    engine::Handle<engine::Camera> uiCamera;
    std::function<void(int x, int y, int type)> OnTouch;
    std::function<void(const std::vector<engine::Vector2>& points)> OnTouchList;
    int radius = kDefaultRadius;
    bool startDraw = false;
    bool twoPoints = false;
    engine::Vector2 lastPos;
    engine::Vector2 penultPos;

    void Update() override { GetInput(); }

    void GetInput();
    void DrawPoint(engine::Vector2 point);
    void DrawPointList(const std::vector<engine::Vector2>& points);
    // `mid`, then segments - 1 points of the curve from `mid` to `end` pulled towards
    // `start`, then `end`.
    static std::vector<engine::Vector2> Beizier(engine::Vector2 start, engine::Vector2 mid, engine::Vector2 end,
                                                int segments);

private:
    engine::Vector2 ToLocal(engine::Vector2 screen) const;
};
