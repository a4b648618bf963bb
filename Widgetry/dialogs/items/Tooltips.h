#pragma once
// The tooltips of dialog controls. Their texts are stored as a status text, a line break and the
// tooltip; the part after the last line break shows, at most 80 characters.
#include "platform/CString.h"

CString TooltipPart(const CString& stored);
