#include "ui/SkinItem.h"

int SkinItem::GetUnlockSkinID() { return -1; }

void SkinItem::UnlockSkin(int /*id*/) {}
