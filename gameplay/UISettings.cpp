/*
 * Keeps the image, the stored value and the mixer level in step by running Apply at start and
 * after each flip; a setting never stored starts as on.
 */
#include "gameplay/UISettings.h"

#include "gameplay/SoundManager.h"
#include "platform/engine/AudioMixer.h"
#include "platform/engine/Image.h"
#include "platform/engine/Prefs.h"

void UISettings::Start() {
    isActive = engine::Prefs::GetInt(settingName, 1) == 1;
    Apply();
}

void UISettings::SetSettings() {
    isActive = !isActive;
    engine::Prefs::SetInt(settingName, isActive ? 1 : 0);
    Apply();
}

void UISettings::Apply() {
    if (targetImage) targetImage->color = isActive ? activeColor : inactiveColor;
    SoundManager* sound = SoundManager::Instance();
    if (sound && sound->mainMixer) sound->mainMixer->SetFloat(settingName, isActive ? kOnDecibels : kOffDecibels);
}
