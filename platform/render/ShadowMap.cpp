/*
 * Sets up a depth-only render target and computes the matrix that places the light's view over the
 * camera's. Fit has to run before casters are drawn, as it writes the matrix and texel size that
 * the accessors return; BeginCasters then binds and clears the target.
 */
#include "platform/render/ShadowMap.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace render {

using engine::Quaternion;
using engine::Vector3;

namespace {

// A rotation whose +z is `forward`.
Quaternion LookAlong(Vector3 forward) {
    // Positive pitch turns +z downwards, hence the minus: straight down gives 90 degrees, and +x
    // gives a yaw of 90.
    const float pitch = -std::atan2(forward.y, std::sqrt(forward.x * forward.x + forward.z * forward.z));
    const float yaw = std::atan2(forward.x, forward.z);
    constexpr float kDegrees = 180.0f / 3.14159265f;
    return Quaternion::Euler({pitch * kDegrees, yaw * kDegrees, 0});
}

}  // namespace

ShadowMap::ShadowMap() {
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kSize, kSize, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // A lookup returns the result of comparing a reference depth, not the depth itself; linear
    // filtering of a depth texture depends on this mode.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture_, 0);
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE) throw std::runtime_error("the shadow map's depth target is incomplete");
}

ShadowMap::~ShadowMap() {
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteTextures(1, &texture_);
}

void ShadowMap::Fit(Vector3 toLight, const Vector3 (&corners)[8]) {
    const Quaternion rotation = LookAlong(toLight * -1.0f);
    const Matrix4 view = Matrix4::View({0, 0, 0}, rotation);
    // A sphere around the corners gives a box of one size whatever the camera's turn.
    Vector3 centre{0, 0, 0};
    for (const Vector3& c : corners) centre = centre + c * 0.125f;
    float radius = 0;
    for (const Vector3& c : corners) radius = std::max(radius, (c - centre).Length());
    // Rounded up so that float noise in the corners rarely alters the texel size: 37.4 becomes 38,
    // and a texel 76 / 2048, about 0.037 units.
    radius = std::ceil(radius);
    const auto lightCentre = view.Transform(centre);
    const float texel = 2 * radius / kSize;
    texel_ = texel;
    const float x = std::floor(lightCentre[0] / texel) * texel;
    const float y = std::floor(lightCentre[1] / texel) * texel;
    const float z = lightCentre[2];
    // The box starts kCasterReach nearer the light, so casters outside the view still leave depth:
    // with radius 38 it is 156 deep.
    Matrix4 projection = Matrix4::Orthographic(radius, radius, z - radius - kCasterReach, z + radius);
    Matrix4 offset;
    // Shifts after projection, where radius units have become 1, so the snapped centre lands on 0.
    offset.at(0, 3) = -x / radius;
    offset.at(1, 3) = -y / radius;
    lightViewProjection_ = offset * projection * view;
}

// Leaves its framebuffer and viewport set, so the caller must bind its own before drawing the
// visible frame.
void ShadowMap::BeginCasters() {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, kSize, kSize);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
}

}  // namespace render
