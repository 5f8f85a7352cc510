#pragma once
// Stamina: spending one point when a level starts, and the refill clock.
// Placeholder: stamina is not built yet (one warning at first use).
class TiliCtrl {
public:
    static void UseTili();
};
