#include "storage/TextureFileSaver.h"

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/Console.h"
#include "platform/engine/ImageConversion.h"
#include "platform/engine/Texture2D.h"
#include "storage/AsyncFileSaver.h"

namespace storage {

namespace {
// Writes the bytes on a worker and waits for it; `what` names the save in messages.
engine::Routine SaveBytes(std::vector<uint8_t> bytes, std::filesystem::path savePath, std::string what) {
    auto saver = std::make_shared<AsyncFileSaver>(savePath, std::move(bytes));
    // The frame keeps the saver alive; the wait only looks at it (GCC 12 releases a
    // shared pointer captured in an awaited temporary once too often).
    const AsyncFileSaver* writing = saver.get();
    co_await engine::WaitUntil([writing] { return !writing->keepWaiting(); });
    if (!saver->saved()) engine::Console::Error(what + ": cannot write " + savePath.string() + ": " + saver->error());
}

// The encoded bytes, or none with the reason on the console.
template <class Encode>
std::vector<uint8_t> EncodeOrReport(const std::shared_ptr<engine::Texture2D>& texture, const char* what,
                                    Encode encode) {
    if (!texture) {
        engine::Console::Error(std::string(what) + ": no texture");
        return {};
    }
    try {
        return encode(*texture);
    } catch (const std::exception& error) {
        engine::Console::Error(std::string(what) + ": " + error.what());
        return {};
    }
}
}  // namespace

engine::Routine TextureFileSaver::SaveTextureToJPG(std::shared_ptr<engine::Texture2D> texture,
                                                   std::filesystem::path savePath, int quality) {
    std::vector<uint8_t> bytes = EncodeOrReport(texture, "SaveTextureToJPG", [quality](const engine::Texture2D& t) {
        return engine::ImageConversion::EncodeToJPG(t, quality);
    });
    if (bytes.empty()) co_return;
    engine::Routine save = SaveBytes(std::move(bytes), std::move(savePath), "SaveTextureToJPG");
    co_await std::move(save);
}

engine::Routine TextureFileSaver::SaveTextureToPNG(std::shared_ptr<engine::Texture2D> texture,
                                                   std::filesystem::path savePath) {
    std::vector<uint8_t> bytes = EncodeOrReport(texture, "SaveTextureToPNG", [](const engine::Texture2D& t) {
        return engine::ImageConversion::EncodeToPNG(t);
    });
    if (bytes.empty()) co_return;
    engine::Routine save = SaveBytes(std::move(bytes), std::move(savePath), "SaveTextureToPNG");
    co_await std::move(save);
}

}  // namespace storage
