/*
 * Copies values component by component, with no change of axes or units, so a value passed to
 * Bullet and back keeps its meaning.
 */
#pragma once
// Conversions between the engine's value types and Bullet's, for the physics sources only.
#include <LinearMath/btQuaternion.h>
#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>

#include "platform/engine/MathTypes.h"

namespace engine {

inline btVector3 ToBullet(Vector3 v) { return {v.x, v.y, v.z}; }
inline btQuaternion ToBullet(Quaternion q) { return {q.x, q.y, q.z, q.w}; }
inline btTransform ToBullet(Vector3 position, Quaternion rotation) {
    // Rotation comes first in btTransform's constructor, the reverse of this function's
    // parameters.
    return btTransform(ToBullet(rotation), ToBullet(position));
}
// btScalar may be double, and braces refuse a narrowing conversion without the casts.
inline Vector3 FromBullet(const btVector3& v) {
    return {static_cast<float>(v.x()), static_cast<float>(v.y()), static_cast<float>(v.z())};
}
inline Quaternion FromBullet(const btQuaternion& q) {
    return {static_cast<float>(q.x()), static_cast<float>(q.y()), static_cast<float>(q.z()), static_cast<float>(q.w())};
}

}  // namespace engine
