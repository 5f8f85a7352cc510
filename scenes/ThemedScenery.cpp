/*
 * Gives each scenery piece a model of the current theme and shifts it away from the road by that
 * model's size. A look arrives in two ways: the backdrop calls Show on a change, and Start fetches
 * the look already on show for scenery that appears later.
 */
#include "scenes/ThemedScenery.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Mesh.h"
#include "platform/engine/MeshRenderer.h"
#include "scenes/ThemeBackdrop.h"

namespace scenes {

void ThemedScenery::Start() {
    const ThemeBackdrop* backdrop = gameObject().engine().FindObjectOfType<ThemeBackdrop>();
    if (const BackdropLook* look = backdrop ? backdrop->shownLook() : nullptr) Show(*look);
}

namespace {

// How far the model reaches from its origin across the ground.
float Reach(const engine::Mesh& mesh) {
    float reach = 0;
    for (const engine::Vector3& p : mesh.positions) reach = std::max(reach, std::sqrt(p.x * p.x + p.z * p.z));
    return reach;
}

}  // namespace

void ThemedScenery::Show(const BackdropLook& look) {
    const std::vector<engine::MeshRenderer*> pieces = gameObject().GetComponentsInChildren<engine::MeshRenderer>(true);
    // Recorded only on the first call. Show moves the pieces, so reading their positions again
    // would push them further out at every theme change.
    if (slots_.empty()) {
        for (const engine::MeshRenderer* piece : pieces) slots_.push_back(piece->transform().localPosition());
    }
    for (size_t i = 0; i < pieces.size() && i < slots_.size(); ++i) {
        engine::MeshRenderer& piece = *pieces[i];
        piece.visible = !look.scenery.empty();
        if (!piece.visible) continue;
        // The models repeat in order: with three of them, piece 4 gets model 1.
        piece.mesh = look.scenery[i % look.scenery.size()];
        engine::Vector3 at = slots_[i];
        // A reach of 2 at scale 1.5 gives 3, so a slot at x = -6 moves to -9 and one at 6 moves to
        // 9.
        const float reach = Reach(*piece.mesh) * piece.transform().localScale().x;
        at.x += at.x < 0 ? -reach : reach;
        piece.transform().SetLocalPosition(at);
    }
}

}  // namespace scenes
