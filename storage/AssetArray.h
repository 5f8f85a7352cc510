#pragma once
// A data asset holding a list of engine objects (textures, sprites, scene objects,
// text assets), with typed views of it. It is how manifests shipped with the app are
// handed to the bundle manifest loader. Each view has one element per object: the
// object when it is of the view's type, else none. A view is built on first request
// and kept until the list changes.
#include <memory>
#include <optional>
#include <variant>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/Texture2D.h"

namespace storage {

class AssetArray {
public:
    // One element: an engine object or a sprite; a null pointer is none.
    using Element = std::variant<std::shared_ptr<engine::Object>, std::shared_ptr<engine::Sprite>>;

    AssetArray() = default;
    explicit AssetArray(std::vector<Element> objects) : m_Objects(std::move(objects)) {}

    // The list itself; none when the asset holds no list.
    const std::optional<std::vector<Element>>& objects_array() const { return m_Objects; }
    void SetObjects(std::optional<std::vector<Element>> objects);

    // 0 without a list.
    int Count() const { return m_Objects ? static_cast<int>(m_Objects->size()) : 0; }
    // None without a list. Throws std::out_of_range for an index outside the list.
    Element Get(int index) const;
    // Ignored without a list. Throws std::out_of_range for an index outside the list.
    void Set(int index, Element element);

    const std::vector<std::shared_ptr<engine::Texture2D>>& textures();
    const std::vector<std::shared_ptr<engine::Texture2D>>& texture2ds();
    const std::vector<std::shared_ptr<engine::Sprite>>& sprites();
    const std::vector<std::shared_ptr<engine::GameObject>>& gameObjects();
    const std::vector<std::shared_ptr<engine::Object>>& objects();

private:
    template <class T>
    const std::vector<std::shared_ptr<T>>& View(std::optional<std::vector<std::shared_ptr<T>>>& cache);
    void CheckIndex(int index) const;
    void DropViews();

    std::optional<std::vector<Element>> m_Objects;
    std::optional<std::vector<std::shared_ptr<engine::Texture2D>>> mTextures;
    std::optional<std::vector<std::shared_ptr<engine::Texture2D>>> mTexture2ds;
    std::optional<std::vector<std::shared_ptr<engine::Sprite>>> mSprites;
    std::optional<std::vector<std::shared_ptr<engine::GameObject>>> mGameObjects;
    std::optional<std::vector<std::shared_ptr<engine::Object>>> mObjects;
};

}  // namespace storage
