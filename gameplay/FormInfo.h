#pragma once
// On a drone formation: how many props the part's gate counts on.
#include "platform/engine/Component.h"

class FormInfo : public engine::Component {
public:
    int propsNeeded = 10;
};
