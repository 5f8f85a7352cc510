/*
 * Keeps an optional list of engine objects and hands out typed copies of it. A view is filled
 * through As on first request and then reused, so whatever changes the list must call DropViews.
 * Reads and writes by index check the range first, but do nothing when there is no list.
 */
#include "storage/AssetArray.h"

#include <stdexcept>
#include <string>

namespace storage {

namespace {
// The element as a T, or none.
template <class T>
std::shared_ptr<T> As(const AssetArray::Element& element) {
    // Sprites have their own alternative in the variant, so this view looks only there. For the
    // same reason a sprite element is none in the objects view.
    if constexpr (std::is_same_v<T, engine::Sprite>) {
        if (const auto* sprite = std::get_if<std::shared_ptr<engine::Sprite>>(&element)) return *sprite;
        return nullptr;
    } else {
        if (const auto* object = std::get_if<std::shared_ptr<engine::Object>>(&element)) {
            // A null pointer or an object of another type gives none; a match shares ownership
            // with the list.
            return std::dynamic_pointer_cast<T>(*object);
        }
        return nullptr;
    }
}
}  // namespace

void AssetArray::SetObjects(std::optional<std::vector<Element>> objects) {
    m_Objects = std::move(objects);
    DropViews();
}

void AssetArray::CheckIndex(int index) const {
    if (index < 0 || index >= Count()) {
        throw std::out_of_range("AssetArray: index " + std::to_string(index) + " is outside its " +
                                std::to_string(Count()) + " objects");
    }
}

AssetArray::Element AssetArray::Get(int index) const {
    // An empty Element holds a null object pointer. This comes before the index check, so without
    // a list no index throws.
    if (!m_Objects) return {};
    CheckIndex(index);
    return (*m_Objects)[static_cast<size_t>(index)];
}

void AssetArray::Set(int index, Element element) {
    if (!m_Objects) return;
    CheckIndex(index);
    (*m_Objects)[static_cast<size_t>(index)] = std::move(element);
    DropViews();
}

// Destroys the cached vectors, so references returned earlier by the views must not be used after
// SetObjects or Set.
void AssetArray::DropViews() {
    mTextures.reset();
    mTexture2ds.reset();
    mSprites.reset();
    mGameObjects.reset();
    mObjects.reset();
}

template <class T>
const std::vector<std::shared_ptr<T>>& AssetArray::View(std::optional<std::vector<std::shared_ptr<T>>>& cache) {
    if (!cache) {
        // Filled in even without a list, so the view is then an empty vector. With a texture and a
        // sprite in the list, sprites() gives none, then the sprite: positions always match the
        // list.
        cache.emplace();
        if (m_Objects) {
            cache->reserve(m_Objects->size());
            for (const Element& element : *m_Objects) cache->push_back(As<T>(element));
        }
    }
    return *cache;
}

const std::vector<std::shared_ptr<engine::Texture2D>>& AssetArray::textures() { return View(mTextures); }
const std::vector<std::shared_ptr<engine::Texture2D>>& AssetArray::texture2ds() { return View(mTexture2ds); }
const std::vector<std::shared_ptr<engine::Sprite>>& AssetArray::sprites() { return View(mSprites); }
const std::vector<std::shared_ptr<engine::GameObject>>& AssetArray::gameObjects() { return View(mGameObjects); }
const std::vector<std::shared_ptr<engine::Object>>& AssetArray::objects() { return View(mObjects); }

}  // namespace storage
