#pragma once
// The start line of a level: the vehicle waits here for the next drag. On the scene's
// first level the vehicle is already waiting inside it.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

class Player;

class StartCounter : public engine::Component {
public:
    std::vector<engine::Handle<engine::Collider>> boxColliderList;
    engine::Handle<Player> myPlayer;

    void OnTriggerEnter(engine::Collider& other) override;

private:
    void SwitchOffColliders();
};
