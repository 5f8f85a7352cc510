/*
 * Applies the stored skin's colour at start and on each change; an id outside colorList is still
 * stored but leaves the material's colour as it was.
 */
#include "gameplay/PlayerSkin.h"

#include "platform/engine/Material.h"
#include "platform/engine/Prefs.h"

void PlayerSkin::Start() { ApplyColour(engine::Prefs::GetInt(kSkinSelectKey, 0)); }

void PlayerSkin::SetSkin(int id) {
    engine::Prefs::SetInt(kSkinSelectKey, id);
    ApplyColour(id);
}

void PlayerSkin::ApplyColour(int id) {
    if (!playerMat || id < 0 || id >= static_cast<int>(colorList.size())) return;
    playerMat->SetColor(colorList[static_cast<size_t>(id)]);
}
