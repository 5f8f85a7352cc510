#pragma once
// Keeps a single music object: a copy made while another one lives destroys itself,
// so only one music plays across scene loads.
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

class Music : public engine::Component {
public:
    inline static engine::Handle<Music> instance;

    void Awake() override;
    void OnDestroy() override;
};
