#pragma once
// One texture skin of the score shop, a data asset of the resource folder "Skins": a
// JSON file naming its picture ("texture", a PNG beside it, which is also the icon
// unless "icon" names another), its "price" in score and whether it is free from the
// start ("isPreunlocked"). The asset's name is the file's name without ".json".
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Sprite;
class Texture2D;
}  // namespace engine

class SkinData {
public:
    static constexpr const char* kFolder = "Skins";
    static constexpr const char* kUnlockedSuffix = "_unlocked";

    std::string name;
    std::shared_ptr<engine::Texture2D> skinTexture;
    std::shared_ptr<engine::Sprite> skinIcon;
    int price = 0;
    bool isPreunlocked = false;

    // Free from the start, or bought: name + "_unlocked" holds 1.
    bool IsUnlocked() const;
    void Unlock() const;

    // Every asset of the folder, cheapest first (by name among equals). A file that cannot be read, or whose
    // picture cannot, is left out with a warning naming the file and the field.
    static std::vector<std::shared_ptr<SkinData>> LoadAll(const std::string& folder = kFolder);
    // One asset from its JSON text; null (and a warning) when it is malformed.
    static std::shared_ptr<SkinData> Parse(const std::string& name, const std::string& text, const std::string& folder);
};
