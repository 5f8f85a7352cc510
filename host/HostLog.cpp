/*
 * Passes finished lines to the engine console; print and printc check s_Enabled beforehand.
 */
#include "host/HostLog.h"

#include "platform/engine/Console.h"

void HostLog::Write(const std::string& line) { engine::Console::Log(line); }
