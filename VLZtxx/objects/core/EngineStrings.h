#pragma once
// The engine library's own module: its compiled-in string table.
#include "platform/ResModule.h"

namespace vlx {

// Constant-initialised, so that it exists before any static object of the library runs.
extern CResModule g_engineModule;

}  // namespace vlx
