/*
 * Flips a two-state switch on a tap and shows the state by colour and knob position; SetSelected
 * changes the flag alone, so UpdateUI must follow it to redraw.
 */
#include "ui/MyToggle.h"

#include "platform/engine/Button.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/Transform.h"

void MyToggle::BindButtons() {
    const engine::Handle<MyToggle> self(this);
    if (clickBtn)
        clickBtn->onClick.AddListener([self] {
            if (self) self->OnClickToggle();
        });
}

// The state is flipped and redrawn before the callback, so the callback reads the new value.
void MyToggle::OnClickToggle() {
    isSelected = !isSelected;
    UpdateUI();
    if (ClickCallBack) ClickCallBack();
}

void MyToggle::UpdateUI() {
    if (clickBtn) {
        if (auto* image = clickBtn->gameObject().GetComponent<engine::Image>())
            image->color = isSelected ? onColor : offColor;
    }
    if (imageObj) imageObj->transform().SetLocalPosition(isSelected ? kKnobOn : kKnobOff);
}
