#pragma once
// Every process-wide static of the game and its engine, named in one place. Reset puts
// each back to the state the process started with, top layer first (the reverse of the
// order in which they come into use), so that a second engine in the same process (the
// next test of a test program) starts as the first one did. Call it only while no
// engine exists.
class ProcessServices {
public:
    static void ResetAll();
};
