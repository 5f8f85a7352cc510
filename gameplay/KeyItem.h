#pragma once
// The key item on a road part: picked up once, it adds a key towards the treasure grid.
#include "platform/engine/Component.h"

class KeyItem : public engine::Component {
public:
    bool isGet = false;

    void OnGetKey();
};
