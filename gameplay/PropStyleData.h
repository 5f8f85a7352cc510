#pragma once
// The prop style table read by the road parts: index 0, 1 and 2 for ordinary parts
// (and 0 for a level-reward part), 3 for every fifth level.
#include <vector>

#include "gameplay/PropStyle.h"

class PropStyleData {
public:
    std::vector<PropStyle> propStyles;
};
