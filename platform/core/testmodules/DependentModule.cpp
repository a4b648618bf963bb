// A marked plug-in for the loader's tests that needs a library of the library folder and finds it
// only by a run path relative to itself, as an installed plug-in does.
#include "platform/ModuleDescription.h"

ZT_MODULE_DESCRIPTION("Zentara Test Module");

extern "C" int ModuleDependencyAnswer();

extern "C" __attribute__((visibility("default"))) int DependentModuleAnswer() { return ModuleDependencyAnswer() * 6; }
