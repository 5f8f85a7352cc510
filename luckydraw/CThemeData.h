#pragma once
// The scratch cards' dealing rules for faces and icons, by reward row.
#include <array>
#include <vector>

class CThemeData {
public:
    static constexpr std::array<int, 6> moneyFaceList = {1000, 500, 200, 100, 50, 10};
    static constexpr std::array<int, 6> coinFaceList = {10000, 15000, 20000, 25000, 50000, 100000};

    // f < 10: a money face, f >= 10: a coin face (by f mod 10; past the end: entry 0).
    static int GetFaceValue(int faceID);
    // The face a card of this row shows; -1: the row's own value.
    static int CreateFaceID(int rewardID);
    // The icon id stored with a card of this row.
    static int CreateIconID(int rewardID);
    // How many of the theme's main icons a card of this row shows in its grid.
    static int MainIconCount(int rewardID);
    // An open card's nine cells, shuffled: 0 (the prize) once, the theme's main icon as
    // the row says, the rest grey icons of the theme, none more than twice.
    static std::vector<int> CreateIconList(int rewardID, int themeID);
};
