#pragma once
// A slot symbol as the scene describes it: its chance, its kind and its coin value.
// Scene data only; the game draws its symbols from the reward row (CLHJItem).
enum class SlotType { SEVEN = 0, HOE = 1, RING = 2, DIAMOND = 3, LEMON = 4, MELON = 5, STRAWBERRY = 6, CHERRY = 7 };

struct SlotItem {
    float possibility = 0;
    SlotType type = SlotType::SEVEN;
    int coinValue = 0;
};
