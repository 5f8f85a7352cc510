#pragma once
// A camera: where the world is seen from, drawn on the 1080 x 1920 reference screen.
// It looks along its transform's forward axis with its up axis up. Cameras draw in
// depth order, lowest first; Camera::main is the first enabled camera tagged
// "MainCamera". Screen points are reference pixels (origin at the lower left) with z
// the distance in front of the camera.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/MathTypes.h"

namespace engine {

class Camera : public Component {
public:
    static constexpr const char* kMainCameraTag = "MainCamera";

    float fieldOfView = 60;  // vertical, degrees
    bool orthographic = false;
    float orthographicSize = 5;  // half the view height, in world units
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    Color clearColor{0.19f, 0.30f, 0.47f, 1};
    // With an opaque sky colour the background is a sky: clearColor at the horizon and
    // below it, skyColor high above it (an orthographic view: bottom to top).
    Color skyColor = Color::Clear();
    float depth = 0;

    Camera() = default;
    Camera(const Camera& other) = default;
    ~Camera() override;

    static Camera* main();
    // Active, enabled cameras, lowest depth first (equal depths in order of enabling).
    static std::vector<Camera*> allCameras();

    float aspect() const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    // Half the view's size at one unit in front (perspective) or in all (orthographic).
    Vector2 HalfExtent(float distance) const;
};

}  // namespace engine
