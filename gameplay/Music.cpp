/*
 * The first object to wake claims the shared handle, and a duplicate's OnDestroy leaves that claim
 * untouched.
 */
#include "gameplay/Music.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

void Music::Awake() {
    if (instance && instance.get() != this) {
        gameObject().engine().Destroy(gameObject());
        return;
    }
    instance = this;
}

void Music::OnDestroy() {
    if (instance.get() == this) instance = nullptr;
}
