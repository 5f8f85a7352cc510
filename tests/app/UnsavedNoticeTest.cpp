// The window's banner while the store cannot commit.
#include "app/UnsavedNotice.h"

#include <gtest/gtest.h>

#include "platform/engine/KeyValueStore.h"
#include "platform/render/Renderer.h"
#include "support/EngineFixture.h"

TEST(UnsavedNoticeTest, ShowsAcrossTheTopOnceACommitFailed) {
    testsupport::TempFolder folder;
    const auto file = folder.path() / "store.sqlite";
    { engine::KeyValueStore(file).SetInt("level", 3); }
    engine::Engine engine;
    // The writable store above made the file and is closed again. This one opens it read-only, so
    // the later Commit cannot write and fails.
    engine::KeyValueStore store(file, engine::StoreAccess::ReadOnly);
    app::UnsavedNotice notice(store);
    render::Renderer renderer(108, 192);
    renderer.AddOverlay(notice);

    EXPECT_FALSE(notice.isShown());
    const engine::Color32 before = renderer.Draw(engine).PixelAt(54, 3);
    // Read from the frame just drawn, without drawing again, as the reference for the part the
    // banner must leave alone.
    const engine::Color32 middle = renderer.frame().PixelAt(54, 100);

    store.SetInt("level", 4);
    // Captured and dropped, so that what the failing commit prints stays out of the test output.
    testing::internal::CaptureStderr();
    store.Commit();
    testing::internal::GetCapturedStderr();
    ASSERT_TRUE(notice.isShown());
    const engine::Color32 banner = renderer.Draw(engine).PixelAt(2, 3);
    EXPECT_GT(banner.r, 150);
    EXPECT_LT(banner.g, 60);
    EXPECT_NE(banner.r, before.r);
    EXPECT_EQ(renderer.frame().PixelAt(54, 100), middle) << "the rest of the screen stays as it was";
}
