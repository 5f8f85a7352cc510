#include "scenes/BonusTemplates.h"

#include <string>
#include <vector>

#include "gameplay/InstantiationBonus.h"
#include "gameplay/Player.h"
#include "gameplay/Rotating.h"
#include "gameplay/SizeUpBonus.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "scenes/SceneAssets.h"
#include "scenes/SceneKit.h"
#include "scenes/VehicleTemplate.h"

namespace scenes {

namespace {

using engine::GameObject;
using engine::Template;
using engine::Vector3;

struct Part {
    Vector3 center;
    Vector3 size;
};

// The pickup: a spinning block in a trigger zone tagged "Bonus".
void Pickup(GameObject& root) {
    root.tag = Player::kBonusTag;
    TriggerBox(root, {0, 0.7f, 0}, {1.8f, 1.4f, 1.2f});
    GameObject& model = SolidBlock(root, "Pickup Model", {0, 0.7f, 0}, {0.7f, 0.7f, 0.7f}, Assets().bonus, false);
    model.AddComponent<Rotating>().axis = {0, 1, 0};
}

// An effect of solid parts carried by the vehicle; they push like its own pusher.
Template Attachment(const std::string& name, std::vector<Part> parts) {
    return Template(name, [name, parts = std::move(parts)](GameObject& root) {
        int i = 0;
        for (const Part& part : parts) {
            GameObject& piece = SolidBlock(root, name + " " + std::to_string(++i), part.center, part.size,
                                           Assets().pusher, true, kPusherFriction);
            piece.tag = Player::kTag;
        }
    });
}

Template AttachmentBonus(const std::string& name, Template effect) {
    return Template(name, [effect = std::move(effect)](GameObject& root) {
        Pickup(root);
        root.AddComponent<InstantiationBonus>().effect = effect;
    });
}

std::array<Template, kPowerUpCount> Make() {
    const float front = kPusherFront;
    const float y = kPusherCenterY;
    const float h = kPusherHeight;
    return {
        Template("Size Up", [](GameObject& root) {
            Pickup(root);
            root.AddComponent<SizeUpBonus>();
        }),
        AttachmentBonus("Wide Blade", Attachment("Wide Blade Effect", {{{-2.0f, y, front}, {1.4f, h, 0.2f}},
                                                                        {{2.0f, y, front}, {1.4f, h, 0.2f}}})),
        AttachmentBonus("Side Rails", Attachment("Side Rails Effect", {{{-1.5f, y, front + 1.0f}, {0.2f, h, 2.4f}},
                                                                        {{1.5f, y, front + 1.0f}, {0.2f, h, 2.4f}}})),
        AttachmentBonus("Tall Blade", Attachment("Tall Blade Effect", {{{0, y + h, front}, {kPusherWidth, h, 0.2f}}})),
        AttachmentBonus("Scoop", Attachment("Scoop Effect", {{{-1.9f, y, front + 0.9f}, {1.0f, h, 0.2f}},
                                                              {{1.9f, y, front + 0.9f}, {1.0f, h, 0.2f}},
                                                              {{-2.4f, y, front + 1.4f}, {0.2f, h, 1.0f}},
                                                              {{2.4f, y, front + 1.4f}, {0.2f, h, 1.0f}}})),
    };
}

}  // namespace

const std::array<Template, kPowerUpCount>& PowerUps() {
    static const std::array<Template, kPowerUpCount> items = Make();
    return items;
}

}  // namespace scenes
