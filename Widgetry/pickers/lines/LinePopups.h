#pragma once
// The line popups are public now: the main program's toolbar buttons open them.
#include "Widgetry/LinePopups.h"
