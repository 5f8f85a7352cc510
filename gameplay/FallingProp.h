#pragma once
// A closed container hovering over the road with `ballAmount` hidden props inside: it
// falls when the vehicle comes near and breaks open where it lands.
#include "platform/engine/Component.h"

class FallingProp : public engine::Component {
public:
    static constexpr float kMaxSpin = 5;

    int ballAmount = 5;

    // Still hanging shut over the road: its props are yet to come.
    bool closed() const { return !falling_ && !opened_; }

    void OnTriggerEnter(engine::Collider& other) override;
    void OnCollisionEnter(const engine::Collision& collision) override;

private:
    bool falling_ = false;
    bool opened_ = false;
};
