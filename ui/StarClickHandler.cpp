/*
 * Passes the star's grade to its row when the pointer enters.
 */
#include "ui/StarClickHandler.h"

#include "ui/StarChanging.h"

void StarClickHandler::OnPointerEnter(const engine::PointerEventData& /*eventData*/) {
    if (row) row->ChangeStar(Grade);
}
