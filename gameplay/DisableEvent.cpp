/*
 * Deactivates the whole object, not just this component.
 */
#include "gameplay/DisableEvent.h"

#include "platform/engine/GameObject.h"

void DisableEvent::DisableObject() { gameObject().SetActive(false); }
