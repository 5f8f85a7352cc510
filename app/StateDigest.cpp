/*
 * Feeds one running SHA-256 with the store's entries, then the vehicle's position if there is one,
 * then the props' positions. The order and the text layout are both part of the result, so a
 * change to either changes the digest of identical runs.
 */
#include "app/StateDigest.h"

#include <fmt/format.h>
#include <bit>

#include "core/GameManager.h"
#include "gameplay/Player.h"
#include "gameplay/Prop.h"
#include "platform/crypto/Sha256.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/KeyValueStore.h"

namespace app {

namespace {

void AddPosition(crypto::Sha256& sha, const char* what, engine::Vector3 position) {
    // Hashes bit patterns, not decimal text, so no rounding hides a small drift: 1.0 goes in as
    // 3f800000.
    sha.Update(fmt::format("{}:{:08x},{:08x},{:08x};", what, std::bit_cast<uint32_t>(position.x),
                           std::bit_cast<uint32_t>(position.y), std::bit_cast<uint32_t>(position.z)));
}

}  // namespace

std::string StateDigest(engine::Engine& engine) {
    crypto::Sha256 sha;
    for (const auto& [key, value] : engine.store().All()) {
        // The length in front marks where the key ends even if it contains '=' itself.
        sha.Update(fmt::format("{}:{}=", key.size(), key));
        if (const auto* i = std::get_if<int32_t>(&value)) sha.Update(fmt::format("i{};", *i));
        if (const auto* f = std::get_if<float>(&value))
            sha.Update(fmt::format("f{:08x};", std::bit_cast<uint32_t>(*f)));
        if (const auto* s = std::get_if<std::string>(&value)) sha.Update(fmt::format("s{}:{};", s->size(), *s));
    }
    if (const GameManager* game = GameManager::instance.get(); game && game->player) {
        AddPosition(sha, "vehicle", game->player->transform().position());
    }
    for (const Prop* prop : engine.FindObjectsOfType<Prop>()) AddPosition(sha, "prop", prop->transform().position());
    return sha.FinishHex();
}

}  // namespace app
