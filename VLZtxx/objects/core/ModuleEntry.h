#pragma once
// The engine library's module handles.
#include "platform/ResModule.h"

extern "C" {
// The module the engine's resources come from: a localised resource library when one was found
// at load, else the engine library itself.
HINSTANCE getVLZtxxResInst();
// The engine library's own module.
HINSTANCE getVLZtxxDllInst();
}
