#pragma once
// A banner across the top of the window while the store cannot commit: the player must
// know that what they play now is not being saved. It takes no pointer events.
#include "platform/render/Overlay.h"

namespace engine {
class KeyValueStore;
}

namespace app {

class UnsavedNotice : public render::Overlay {
public:
    static constexpr const char* kText = "Progress is not being saved";

    explicit UnsavedNotice(const engine::KeyValueStore& store) : store_(store) {}
    int layer() const override { return 2000; }  // above the pause notice and adverts
    bool isShown() const override;
    void Draw(render::Painter& painter) override;

private:
    const engine::KeyValueStore& store_;
};

}  // namespace app
