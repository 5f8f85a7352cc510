#pragma once
// One row of the piggy bank's daily tasks: its description, progress, star and claim
// button; a claimed row counts down the time to the next game day in its description.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

class TaskItem : public engine::Component {
public:
    static constexpr float kTickSeconds = 1;

    // Set in the scene.
    engine::Handle<engine::Text> descText;
    engine::Handle<engine::Text> finishText;
    engine::Handle<engine::Image> bgImage;
    engine::Handle<engine::GameObject> starObj;
    engine::Handle<engine::Button> getRewardBtn;
    engine::RoutineHandle leftTimeTimer;

    // Stops a running countdown; when bOpen, starts one from the seconds left to the
    // next game day.
    void StartLeftTimer(bool bOpen);
    // "HH:MM:SS".
    static std::string GetLeftTimeStr(int restSecond);

private:
    engine::Routine LeftTimeCountdown(int restSecond);
};
