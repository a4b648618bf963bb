#pragma once
// The publish pages' buttons whose dialogs belong to later layers: shown, but never enabled,
// until the layer that brings the dialog takes its row out.
#include "platform/Types.h"

namespace laterlayer {

// False for the button of that page while its dialog is not there.
bool MayEnable(UINT page, int button);

}  // namespace laterlayer
