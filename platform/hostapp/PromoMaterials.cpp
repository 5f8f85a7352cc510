/*
 * Draws placeholder advert pictures and videos and writes them under the requested name. The
 * extension picks the path: a video calls Draw once per frame through the writer's callback, a
 * picture calls it once, flips the rows and encodes the result. Both share one pixel layout, four
 * bytes per pixel with the top row first.
 */
#include "platform/hostapp/PromoMaterials.h"

#include <cmath>
#include <stdexcept>
#include <system_error>
#include <vector>

#include "platform/engine/ImageConversion.h"
#include "platform/engine/NewFile.h"
#include "platform/engine/Texture2D.h"
#include "platform/video/VideoWriter.h"

namespace hostapp {

namespace {

constexpr int kPictureWidth = 320;
constexpr int kPictureHeight = 180;
constexpr int kVideoFrameRate = 15;
constexpr int kVideoFrames = 45;  // three seconds

// Two colours from the name, a diagonal band pattern that moves with `phase`.
void Draw(const std::string& name, double phase, std::vector<uint8_t>& rgba) {
    // The low three bytes of the hash become the first colour.
    const size_t hash = std::hash<std::string>{}(name);
    const uint8_t a[3] = {static_cast<uint8_t>(hash), static_cast<uint8_t>(hash >> 8),
                          static_cast<uint8_t>(hash >> 16)};
    // The second colour is the complement, so the bands differ: (200, 30, 90) pairs with (55, 225,
    // 165).
    const uint8_t b[3] = {static_cast<uint8_t>(255 - a[0]), static_cast<uint8_t>(255 - a[1]),
                          static_cast<uint8_t>(255 - a[2])};
    for (int y = 0; y < kPictureHeight; ++y) {
        for (int x = 0; x < kPictureWidth; ++x) {
            // Bands are 40 wide in x + y, and a phase step of 1 swaps the colours: at x + y = 50,
            // phase 0 gives floor(1.25) = 1, the second colour, and phase 1 gives 2, the first.
            const bool band = static_cast<int>(std::floor((x + y) / 40.0 + phase)) % 2 == 0;
            const double dx = x - kPictureWidth / 2.0;
            const double dy = y - kPictureHeight / 2.0;
            const bool disc = dx * dx + dy * dy < 50.0 * 50.0;
            // The buffer must already hold 320 * 180 * 4 = 230400 bytes; nothing here resizes it.
            uint8_t* pixel = &rgba[4 * (static_cast<size_t>(y) * kPictureWidth + x)];
            for (int c = 0; c < 3; ++c) pixel[c] = disc ? 255 : (band ? a[c] : b[c]);
            pixel[3] = 255;
        }
    }
}

}  // namespace

void MakePromoMaterial(const std::filesystem::path& folder, const std::string& name) {
    const std::filesystem::path file = folder / name;
    if (engine::IsSymbolicLink(folder)) {
        throw std::runtime_error("cross-promotion materials: \"" + folder.string() + "\" is a symbolic link");
    }
    // A regular file made earlier stays; anything else at the name (a planted link) is
    // replaced, never written through.
    std::error_code error;
    // symlink_status does not follow links, so a link to a regular file does not count as one. A
    // missing file is reported as a status, not thrown.
    if (std::filesystem::is_regular_file(std::filesystem::symlink_status(file, error))) return;
    std::filesystem::create_directories(folder);
    const std::string extension = file.extension().string();
    std::vector<uint8_t> rgba(static_cast<size_t>(kPictureWidth) * kPictureHeight * 4);
    if (extension == ".mp4") {
        video::VideoWriterDef def;
        def.width = kPictureWidth;
        def.height = kPictureHeight;
        def.frameRate = kVideoFrameRate;
        def.frames = kVideoFrames;
        // The phase grows by 0.1 a frame, so the bands move one full width every 10 frames.
        def.drawFrame = [&](int index, std::vector<uint8_t>& frame) { Draw(name, index / 10.0, frame); };
        def.sample = [](double seconds) { return 0.2f * static_cast<float>(std::sin(2 * M_PI * 330 * seconds)); };
        // The new file's own handle is closed before the writer opens the temporary path. Commit
        // comes last, so a failed write never reaches it.
        engine::NewFile made(file);
        made.Close();
        video::WriteMp4(made.TemporaryPath(), def);
        made.Commit();
        return;
    }
    // The comparison is case-sensitive: ".PNG" is refused.
    if (extension != ".png" && extension != ".jpg") {
        throw std::runtime_error("cross-promotion material \"" + name + "\": only .png, .jpg and .mp4 can be made");
    }
    Draw(name, 0, rgba);
    engine::Texture2D picture(kPictureWidth, kPictureHeight, engine::TextureFormat::RGBA32);
    // Textures keep their bottom row first.
    std::vector<uint8_t> rows(rgba.size());
    const size_t stride = static_cast<size_t>(kPictureWidth) * 4;
    for (int y = 0; y < kPictureHeight; ++y) {
        // Row 0 goes to row 179 and row 179 to row 0.
        std::copy_n(&rgba[y * stride], stride, &rows[(kPictureHeight - 1 - y) * stride]);
    }
    picture.LoadRawTextureData(rows);
    const std::vector<uint8_t> bytes = extension == ".png" ? engine::ImageConversion::EncodeToPNG(picture)
                                                           : engine::ImageConversion::EncodeToJPG(picture);
    try {
        engine::WriteNewFile(file, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    } catch (const std::system_error& failure) {
        throw std::runtime_error("cross-promotion material \"" + file.string() + "\": " + failure.what());
    }
}

}  // namespace hostapp
