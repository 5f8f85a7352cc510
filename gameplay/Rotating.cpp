/*
 * Adds each frame's turn to the local angles, scaled by frame time so the speed does not depend on
 * frame rate.
 */
#include "gameplay/Rotating.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

void Rotating::Update() {
    engine::Transform& own = transform();
    own.SetLocalEulerAngles(own.localEulerAngles() + axis * (speed * engine::Time::deltaTime()));
}
