/*
 * Draws one index for road and background and another for the tunnel, while the finish follows the
 * road part chosen by LevelGenerator. Call NewTheme after GenerateLevel, or the finish takes the
 * previous level's colour. An index outside its list leaves that item unchanged.
 */
#include "gameplay/LevelTheme.h"

#include "gameplay/LevelGenerator.h"
#include "platform/engine/Image.h"
#include "platform/engine/Material.h"
#include "platform/engine/Random.h"

void LevelTheme::NewTheme() {
    const int a = engine::Random::Range(0, static_cast<int>(platformColors.size()));
    // Sharing index a keeps the background paired with its road colour.
    if (bgImage && a < static_cast<int>(bgSprList.size())) bgImage->sprite = bgSprList[static_cast<size_t>(a)];
    const int b = engine::Random::Range(0, static_cast<int>(transitionColors.size()));
    if (platformMaterial && a < static_cast<int>(platformColors.size())) {
        platformMaterial->SetColor(platformColors[static_cast<size_t>(a)]);
    }
    const int finish = LevelGenerator::s_LevelplayFormType;
    if (finishMaterial && finish >= 0 && finish < static_cast<int>(transitionColors.size())) {
        finishMaterial->SetColor(transitionColors[static_cast<size_t>(finish)].finishColor);
    }
    if (tunnelMaterial && b < static_cast<int>(transitionColors.size())) {
        tunnelMaterial->SetColor(transitionColors[static_cast<size_t>(b)].tunnelColor);
    }
}
