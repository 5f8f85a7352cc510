#pragma once
// Stamina: spending one point when a level starts, and the refill clock.
class TiliCtrl {
public:
    static void UseTili();
};
