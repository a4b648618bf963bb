#pragma once
// The fixed toolbar of dialogs and panels, for the dialogs of the programs that place one.
#include "../../bars/StaticToolBar.h"
