// The settings panel: three switches, the support mail and the two pages.
#include <string>

#include "platform/engine/Button.h"
#include "platform/engine/Image.h"
#include "platform/engine/Text.h"
#include "scenes/MenuKit.h"
#include "scenes/MenuPanels.h"
#include "scenes/SceneArt.h"
#include "scenes/SceneKit.h"
#include "ui/MainMenu.h"
#include "ui/MyToggle.h"
#include "ui/SettingPanel.h"

namespace scenes {

namespace {

// Builds one 800 by 130 row: icon, caption and a track with its knob. The toggle and its button
// both sit on the track, so a press anywhere on the track counts, not just one on the knob. Every
// object's name starts with the row's name.
MyToggle& SwitchRow(engine::GameObject& body, const std::string& name, float y, const std::string& icon,
                    const std::string& caption) {
    engine::GameObject& row = Widget(body, name, {0, y}, {800, 130});
    engine::GameObject& picture = Widget(row, name + " Icon", {-320, 0}, {110, 110});
    auto& image = picture.AddComponent<engine::Image>();
    image.raycastTarget = false;
    image.color = {0.24f, 0.55f, 1, 1};
    Dress(image, icon);
    engine::Text& label = Label(row, name + " Label", {-90, 0}, {320, 100}, caption, 52);
    Ink(label);
    engine::GameObject& track = Widget(row, name + " Switch", {250, 0}, {240, 100});
    Dress(track.AddComponent<engine::Image>(), "switch_track");
    auto& toggle = track.AddComponent<MyToggle>();
    toggle.clickBtn = &track.AddComponent<engine::Button>();
    // The knob is placed relative to the track. At 77 with half its width of 43 it ends at 120,
    // exactly the right edge of the 240 wide track.
    engine::GameObject& knob = Widget(track, name + " Knob", {77, 0}, {86, 86});
    auto& knobImage = knob.AddComponent<engine::Image>();
    knobImage.raycastTarget = false;
    Dress(knobImage, "switch_knob");
    toggle.imageObj = &knob;
    // The button and knob fields are filled before these two calls, so the toggle has both parts
    // when it wires and draws itself.
    toggle.BindButtons();
    toggle.UpdateUI();
    return toggle;
}

}  // namespace

void BuildSettingPanel(engine::GameObject& canvas, MainMenu& menu) {
    engine::GameObject& panel = FramedPanel(canvas, kSettingPanelName, "Settings");
    engine::GameObject& body = PanelBody(panel);
    auto& settings = panel.AddComponent<SettingPanel>();
    // Rows are spaced by their own height of 130 (380, 250, 120), so they touch without
    // overlapping; a taller row needs a larger step.
    settings.soundToggle = &SwitchRow(body, "Sound", 380, "icon_sound", "Sound");
    settings.musicToggle = &SwitchRow(body, "Music", 250, "icon_music", "Music");
    settings.vibrateToggle = &SwitchRow(body, "Vibrate", 120, "icon_settings", "Vibrate");
    // SwitchRow has already drawn this toggle once, so UpdateUI runs again after the state is
    // changed.
    settings.vibrateToggle->SetSelected(true);
    settings.vibrateToggle->UpdateUI();
    settings.contactBtn = &MenuButton(body, "Contact Button", {0, -50}, "Contact us", "blue", {520, 130});
    settings.privacyBtn = &MenuButton(body, "Privacy Button", {-210, -200}, "Privacy", "grey", {380, 120});
    settings.termBtn = &MenuButton(body, "Terms Of Use Button", {210, -200}, "Terms", "grey", {380, 120});
    settings.closeBtn = &MenuButton(body, "Setting Close Button", {0, -545}, "OK");
    // Binding waits until all four button fields are set.
    settings.BindButtons();
    menu.settingPanel = &panel;
}

}  // namespace scenes
