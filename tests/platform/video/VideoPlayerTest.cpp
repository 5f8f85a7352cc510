// A video played into a texture on the game clock: its rate, its loop, its sound, and
// nothing decoded while its object is hidden.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/engine/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Texture2D.h"
#include "platform/video/VideoPlayer.h"
#include "platform/video/VideoWriter.h"
#include "support/EngineFixture.h"

namespace {

class VideoPlayerTest : public testsupport::EngineTest {
protected:
    // Writes a clip whose frames can be told apart by colour, then points the player at it. The
    // members below are initialised before this body runs, so the player joins the object before
    // the audio source does.
    VideoPlayerTest() {
        video::VideoWriterDef def;
        def.width = 64;
        def.height = 32;
        def.frameRate = 10;
        def.frames = 10;  // one second
        def.drawFrame = [](int index, std::vector<uint8_t>& rgba) {
            for (size_t i = 0; i < rgba.size(); i += 4) {
                // Red rises by 20 a frame, from 0 to 180, so a red level names its frame.
                rgba[i] = static_cast<uint8_t>(20 * index);
                rgba[i + 1] = 0;
                rgba[i + 2] = 0;
                rgba[i + 3] = 255;
            }
        };
        def.sample = [](double) { return 0.25f; };
        video::WriteMp4(file, def);
        object.AddComponent<engine::AudioSource>();
        player.url = file.string();
    }

    // Reads the middle of the 64 x 32 picture. Call it only after a successful Play, as the
    // texture is null after a failed one.
    int Red() const { return player.texture()->GetPixel(32, 16).r; }

    std::filesystem::path file = data.path() / "clip.mp4";
    engine::GameObject& object = engine.CreateObject("Video");
    video::VideoPlayer& player = object.AddComponent<video::VideoPlayer>();
};

TEST_F(VideoPlayerTest, FramesFollowTheGameClockAndTheVideoLoopsWithItsSound) {
    player.Play();
    ASSERT_TRUE(player.isPlaying());
    ASSERT_NE(player.texture(), nullptr);
    EXPECT_EQ(player.texture()->width(), 64);
    // The first frame shows straight after Play, before any step. The margins in these tests allow
    // for lossy compression.
    EXPECT_NEAR(Red(), 0, 6);
    EXPECT_TRUE(object.GetComponent<engine::AudioSource>()->isPlaying());

    StepSeconds(0.45);  // frames 0.1 s apart: the fifth is showing
    // Frame 4, counted from 0, has red 4 * 20 = 80.
    EXPECT_NEAR(Red(), 80, 8);
    StepSeconds(0.8);  // past the end: round again
    EXPECT_EQ(player.loopsPlayed(), 1);
    EXPECT_TRUE(player.isPlaying());
    // 1.25 s have passed in all, so the second round is 0.25 s in, at frame 2 with red about 40.
    EXPECT_LT(Red(), 60);
}

TEST_F(VideoPlayerTest, AHiddenPlayerDecodesNothing) {
    player.Play();
    StepSeconds(0.3);
    const int shown = player.framesShown();
    object.SetActive(false);
    // Twice the clip's length, so a player still running while hidden would show many new frames.
    StepSeconds(2);
    EXPECT_EQ(player.framesShown(), shown);
    object.SetActive(true);
    StepSeconds(0.2);
    EXPECT_GT(player.framesShown(), shown);
}

TEST_F(VideoPlayerTest, AFileThatCannotPlayLeavesThePlayerStopped) {
    std::ofstream(data.path() / "broken.mp4") << "not a video";
    player.url = (data.path() / "broken.mp4").string();
    player.Play();
    EXPECT_TRUE(player.failed());
    EXPECT_FALSE(player.isPlaying());
    EXPECT_EQ(player.texture(), nullptr);
    // Stepping a player that failed to open its file must do no harm.
    StepFrames(3);
}

}  // namespace
