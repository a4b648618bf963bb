#pragma once
// The small controls the dialogs of several libraries share (the in-place editors among them),
// for the dialogs of the programs.
#include "../../dialogs/controls/SmallControls.h"
