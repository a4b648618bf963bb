#pragma once
// The work area (the screen without its panels and docks) of the screen a point lies on, or of
// the nearest screen, so that pop-ups stay within one screen. Screen coordinates.
#include "platform/gdi/GdiGeometry.h"

CRect GetMonitorWorkRect(CPoint point);
