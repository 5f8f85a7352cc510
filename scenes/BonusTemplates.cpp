/*
 * Makes the pickups as templates that are run later, each on an object of its own. A template
 * first gives its object the trigger box and animated icon through Pickup, then the component that
 * acts: SizeUpBonus for the first, InstantiationBonus for the others. An InstantiationBonus holds
 * a second template, made by Attachment, whose solid blocks are placed by the vehicle's pusher
 * measurements. PowerUps makes the whole set on its first call and hands out the same array from
 * then on.
 */
#include "scenes/BonusTemplates.h"

#include <string>
#include <vector>

#include "gameplay/InstantiationBonus.h"
#include "gameplay/Player.h"
#include "gameplay/Rotating.h"
#include "gameplay/SizeUpBonus.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/physics/BoxCollider.h"
#include "scenes/Bobbing.h"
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

// The pickup in a trigger zone tagged "Bonus": an icon of what it does, spinning and
// bobbing inside a see-through glow, so it never passes for a prop.
void Pickup(GameObject& root, const std::vector<Part>& icon) {
    root.tag = Player::kBonusTag;
    TriggerBox(root, {0, 0.7f, 0}, {1.8f, 1.4f, 1.2f});
    // The icon's parts hang on one model object, so spinning and bobbing it moves them together
    // while the root keeps its place.
    GameObject& model = Child(root, "Pickup Model", {0, 0.9f, 0});
    int i = 0;
    for (const Part& part : icon) {
        SolidBlock(model, "Pickup Icon " + std::to_string(++i), part.center, part.size, Assets().bonus, false);
    }
    model.AddComponent<Rotating>().axis = {0, 1, 0};
    model.AddComponent<Bobbing>();
    GameObject& glow = SolidBlock(root, "Pickup Glow", {0, 0.9f, 0}, {1.3f, 1.3f, 1.3f}, Assets().glow, false);
    // The glow is made as a block and then given a sphere's mesh. The pointer is used unchecked,
    // so this relies on SolidBlock adding a MeshRenderer.
    glow.GetComponent<engine::MeshRenderer>()->shape = engine::PrimitiveShape::Sphere;
    // Same default amplitude and period as the model, and the same rest height of 0.9, to keep the
    // glow around the icon.
    glow.AddComponent<Bobbing>();
}

// The icons: an arrow up (grow), a wide bar, two rails, a tall bar, a scoop.
const std::vector<Part> kSizeUpIcon = {{{0, -0.15f, 0}, {0.25f, 0.4f, 0.25f}},
                                       {{0, 0.15f, 0}, {0.6f, 0.15f, 0.25f}},
                                       {{0, 0.3f, 0}, {0.3f, 0.15f, 0.25f}}};
// The end plates are centred at x = -0.45 and 0.45, just where the 0.9 wide bar ends.
const std::vector<Part> kWideIcon = {
    {{0, 0, 0}, {0.9f, 0.2f, 0.2f}}, {{-0.45f, 0, 0}, {0.12f, 0.4f, 0.2f}}, {{0.45f, 0, 0}, {0.12f, 0.4f, 0.2f}}};
const std::vector<Part> kRailsIcon = {{{-0.25f, 0, 0}, {0.12f, 0.2f, 0.8f}},
                                      {{0.25f, 0, 0}, {0.12f, 0.2f, 0.8f}},
                                      {{0, 0, -0.35f}, {0.62f, 0.2f, 0.12f}}};
const std::vector<Part> kTallIcon = {{{0, 0, 0}, {0.6f, 0.7f, 0.15f}}, {{0, -0.4f, 0}, {0.3f, 0.1f, 0.3f}}};
const std::vector<Part> kScoopIcon = {{{0, -0.2f, 0}, {0.7f, 0.15f, 0.2f}},
                                      {{-0.35f, 0.05f, 0}, {0.15f, 0.5f, 0.2f}},
                                      {{0.35f, 0.05f, 0}, {0.15f, 0.5f, 0.2f}}};

// An effect of solid parts carried by the vehicle; they push like its own pusher.
Template Attachment(const std::string& name, std::vector<Part> parts) {
    // The name and parts are captured by value, because the template runs after this function has
    // returned.
    return Template(name, [name, parts = std::move(parts)](GameObject& root) {
        int i = 0;
        for (const Part& part : parts) {
            GameObject& piece = SolidBlock(root, name + " " + std::to_string(++i), part.center, part.size,
                                           Assets().pusher, true, kPusherFriction);
            // Each piece carries the player's tag, so a check for that tag matches it as well as
            // the vehicle.
            piece.tag = Player::kTag;
        }
    });
}

// The outer template keeps its own copies of the effect and the icon. Running it builds only the
// pickup; the effect is handed to the bonus component unbuilt.
Template AttachmentBonus(const std::string& name, Template effect, const std::vector<Part>& icon) {
    return Template(name, [effect = std::move(effect), icon](GameObject& root) {
        Pickup(root, icon);
        root.AddComponent<InstantiationBonus>().effect = effect;
    });
}

// The order is the power-up's number less one, so entries must not be rearranged. Blocks are given
// by centre and size: a Wide Blade piece at x = 2.0, 1.4 wide, covers 1.3 to 2.7, and the Tall
// Blade at y + h starts at y + h/2, the pusher's top edge.
std::array<Template, kPowerUpCount> Make() {
    const float front = kPusherFront;
    const float y = kPusherCenterY;
    const float h = kPusherHeight;
    return {
        Template("Size Up",
                 [](GameObject& root) {
                     Pickup(root, kSizeUpIcon);
                     root.AddComponent<SizeUpBonus>();
                 }),
        AttachmentBonus("Wide Blade",
                        Attachment("Wide Blade Effect",
                                   {{{-2.0f, y, front}, {1.4f, h, 0.2f}}, {{2.0f, y, front}, {1.4f, h, 0.2f}}}),
                        kWideIcon),
        AttachmentBonus("Side Rails",
                        Attachment("Side Rails Effect", {{{-1.5f, y, front + 1.0f}, {0.2f, h, 2.4f}},
                                                         {{1.5f, y, front + 1.0f}, {0.2f, h, 2.4f}}}),
                        kRailsIcon),
        AttachmentBonus("Tall Blade", Attachment("Tall Blade Effect", {{{0, y + h, front}, {kPusherWidth, h, 0.2f}}}),
                        kTallIcon),
        AttachmentBonus("Scoop",
                        Attachment("Scoop Effect", {{{-1.9f, y, front + 0.9f}, {1.0f, h, 0.2f}},
                                                    {{1.9f, y, front + 0.9f}, {1.0f, h, 0.2f}},
                                                    {{-2.4f, y, front + 1.4f}, {0.2f, h, 1.0f}},
                                                    {{2.4f, y, front + 1.4f}, {0.2f, h, 1.0f}}}),
                        kScoopIcon),
    };
}

}  // namespace

// Made on the first call because Make reads the icon lists above, which are filled during static
// initialisation; don't call this from another file's static initialiser.
const std::array<Template, kPowerUpCount>& PowerUps() {
    static const std::array<Template, kPowerUpCount> items = Make();
    return items;
}

}  // namespace scenes
