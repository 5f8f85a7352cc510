/*
 * Reads skin assets from JSON into shared SkinData objects and keeps their bought state in Prefs.
 * LoadAll lists the folder, passes each readable text to Parse and sorts the results; Parse checks
 * the fields, then loads the pictures through LoadPicture. A bad asset yields null and a warning
 * instead of an exception, so it costs only its own place in the shop.
 */
#include "ui/SkinData.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <nlohmann/json.hpp>

#include "platform/engine/Console.h"
#include "platform/engine/ImageConversion.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/TextResources.h"
#include "platform/engine/Texture2D.h"

namespace {

// A picture beside the asset: a plain file name, so a data file cannot reach elsewhere.
std::shared_ptr<engine::Texture2D> LoadPicture(const std::string& folder, const std::string& file,
                                               const std::string& source, const char* field) {
    // An empty name, "." and ".." name no file, and a separator would let the joined path leave
    // the folder: "red.png" passes, "../red.png" is refused.
    if (file.empty() || file.find('/') != std::string::npos || file.find('\\') != std::string::npos || file == "." ||
        file == "..") {
        engine::Console::Warning(source + ": \"" + field + "\" must be a file name in " + folder);
        return nullptr;
    }
    // A loading failure is turned into a warning and null here, so the caller decides whether the
    // picture was essential.
    try {
        auto texture = engine::ImageConversion::LoadFile(engine::TextResources::Root() / folder / file);
        texture->Apply();
        return texture;
    } catch (const std::exception& error) {
        engine::Console::Warning(source + ": \"" + field + "\": " + error.what());
        return nullptr;
    }
}

}  // namespace

// A key never written reads as 0, so a skin that is not free starts locked. The key is built from
// the asset name, so renaming the file loses the purchase.
bool SkinData::IsUnlocked() const { return isPreunlocked || engine::Prefs::GetInt(name + kUnlockedSuffix, 0) == 1; }

void SkinData::Unlock() const { engine::Prefs::SetInt(name + kUnlockedSuffix, 1); }

std::shared_ptr<SkinData> SkinData::Parse(const std::string& name, const std::string& text, const std::string& folder) {
    const std::string source = "skin " + folder + "/" + name + ".json";
    // The last argument switches parse exceptions off: malformed text gives a discarded value,
    // which is no object and so fails the check below.
    const nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    if (!root.is_object()) {
        engine::Console::Warning(source + ": not a JSON object; the skin is left out");
        return nullptr;
    }
    auto skin = std::make_shared<SkinData>();
    skin->name = name;
    const auto texture = root.find("texture");
    if (texture == root.end() || !texture->is_string()) {
        engine::Console::Warning(source + ": \"texture\" missing or not a text; the skin is left out");
        return nullptr;
    }
    const auto price = root.find("price");
    // The type is tested before the value is fetched, and the range is compared in 64 bits before
    // the narrowing to int below. So 0 and 2147483647 pass, while -1, 2.5 and 2147483648 leave the
    // skin out.
    if (price == root.end() || !price->is_number_integer() || price->get<int64_t>() < 0 ||
        price->get<int64_t>() > INT32_MAX) {
        engine::Console::Warning(source + ": \"price\" missing or not a whole number from 0; the skin is left out");
        return nullptr;
    }
    skin->price = price->get<int>();
    const auto free = root.find("isPreunlocked");
    // A missing field is allowed and means false; only a value of the wrong type rejects the skin.
    if (free != root.end() && !free->is_boolean()) {
        engine::Console::Warning(source + ": \"isPreunlocked\" is not true or false; the skin is left out");
        return nullptr;
    }
    skin->isPreunlocked = free != root.end() && free->get<bool>();
    skin->skinTexture = LoadPicture(folder, texture->get<std::string>(), source, "texture");
    if (!skin->skinTexture) return nullptr;
    // The icon starts as the skin's own picture, and a bad "icon" falls back to it, so only a bad
    // "texture" can cost the whole skin.
    std::shared_ptr<engine::Texture2D> icon = skin->skinTexture;
    const auto iconName = root.find("icon");
    if (iconName != root.end()) {
        icon = iconName->is_string() ? LoadPicture(folder, iconName->get<std::string>(), source, "icon") : nullptr;
        if (!icon) {
            engine::Console::Warning(source + ": \"icon\" unusable; the skin's picture stands in");
            icon = skin->skinTexture;
        }
    }
    skin->skinIcon = std::make_shared<engine::Sprite>(name, icon);
    return skin;
}

std::vector<std::shared_ptr<SkinData>> SkinData::LoadAll(const std::string& folder) {
    std::vector<std::shared_ptr<SkinData>> skins;
    for (const std::string& resource : engine::TextResources::List(folder)) {
        const auto text = engine::TextResources::Load(resource);
        // Cuts the folder and its slash off the listed name: with folder "Skins", "Skins/red"
        // loses 6 characters and becomes "red".
        const std::string name = resource.substr(folder.size() + 1);
        if (!text) {
            engine::Console::Warning("skin " + resource + ".json cannot be read; the skin is left out");
            continue;
        }
        if (auto skin = Parse(name, *text, folder)) skins.push_back(std::move(skin));
    }
    // The cheapest first; the free ones lead.
    std::stable_sort(skins.begin(), skins.end(), [](const auto& a, const auto& b) { return a->price < b->price; });
    return skins;
}
