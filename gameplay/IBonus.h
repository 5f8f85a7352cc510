#pragma once
// The contract of a power-up picked up by the vehicle: applied to it on pickup, removed
// at the next gate or when the vehicle starts driving again.
namespace engine {
class Transform;
}

class IBonus {
public:
    virtual ~IBonus() = default;
    virtual void ApplyBonus(engine::Transform& target) = 0;
    virtual void RemoveBonus() = 0;
};
