#pragma once
// A named set of sprites that scene data looks up by name. The shared atlas holds the
// interface art that the program loads at start; without it a lookup finds nothing and
// an image falls back to its plain colour.
#include <map>
#include <memory>
#include <string>

namespace engine {

class Sprite;

class SpriteAtlas {
public:
    static SpriteAtlas& Shared();

    // A sprite of the same name is replaced.
    void Add(std::shared_ptr<Sprite> sprite);
    // Null when the atlas has no sprite of that name.
    std::shared_ptr<Sprite> GetSprite(const std::string& name) const;
    size_t spriteCount() const { return sprites_.size(); }
    void Clear() { sprites_.clear(); }

private:
    std::map<std::string, std::shared_ptr<Sprite>> sprites_;
};

}  // namespace engine
