/*
 * Keeps a process-wide list of enabled cameras and converts points between the world and the
 * reference screen. The component hooks and the destructor maintain the list, from which main and
 * allCameras choose; both point conversions rest on HalfExtent for the view's size at a given
 * distance.
 */
#include "platform/engine/Camera.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/engine/Canvas.h"
#include "platform/engine/GameObject.h"

namespace engine {

namespace {
std::vector<Camera*>& Enabled() {
    static std::vector<Camera*> cameras;
    return cameras;
}
}  // namespace

void Camera::OnEnable() {
    // The search keeps a camera from being listed twice if it is enabled again without a disable
    // in between.
    if (std::find(Enabled().begin(), Enabled().end(), this) == Enabled().end()) Enabled().push_back(this);
}

void Camera::OnDisable() { std::erase(Enabled(), this); }
void Camera::OnDestroy() { std::erase(Enabled(), this); }
// The engine frees its objects without hooks when it goes; nothing may keep this one.
Camera::~Camera() { std::erase(Enabled(), this); }

Camera* Camera::main() {
    for (Camera* camera : Enabled()) {
        if (camera->isActiveAndEnabled() && camera->CompareTag(kMainCameraTag)) return camera;
    }
    return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> cameras;
    for (Camera* camera : Enabled()) {
        if (camera->isActiveAndEnabled()) cameras.push_back(camera);
    }
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return cameras;
}

float Camera::aspect() const { return Canvas::kReferenceWidth / Canvas::kReferenceHeight; }

Vector2 Camera::HalfExtent(float distance) const {
    // With a 60 degree field of view at distance 10, half the height is 10 * tan(30 degrees),
    // about 5.77, and half the width 5.77 * 0.5625, about 3.25. An orthographic view ignores the
    // distance.
    const float halfHeight =
        orthographic ? orthographicSize : distance * std::tan(fieldOfView * 0.5f * std::numbers::pi_v<float> / 180.0f);
    return {halfHeight * aspect(), halfHeight};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    const Vector3 local = transform().rotation().Inverse() * (world - transform().position());
    const Vector2 half = HalfExtent(local.z);
    // A perspective view has no extent at distance 0, so the screen's centre is returned instead
    // of dividing by zero.
    if (half.x == 0 || half.y == 0) return {Canvas::kReferenceWidth * 0.5f, Canvas::kReferenceHeight * 0.5f, local.z};
    return {(local.x / half.x + 1) * 0.5f * Canvas::kReferenceWidth,
            (local.y / half.y + 1) * 0.5f * Canvas::kReferenceHeight, local.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    const Vector2 half = HalfExtent(screen.z);
    // Undoes the mapping of WorldToScreenPoint: pixel x 810 of 1080 becomes 0.5, half way from the
    // centre to the right edge, and is then scaled by the half width at that distance.
    const Vector3 local{(screen.x / Canvas::kReferenceWidth * 2 - 1) * half.x,
                        (screen.y / Canvas::kReferenceHeight * 2 - 1) * half.y, screen.z};
    return transform().position() + transform().rotation() * local;
}

}  // namespace engine
