/*
 * lifeTime is read once, in Awake, when the delayed destruction is requested.
 */
#include "gameplay/DestroyOverTime.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

void DestroyOverTime::Awake() { gameObject().engine().Destroy(gameObject(), lifeTime); }
