#pragma once
// The controllers' context menus, resources of the main program loaded by number.
#include "platform/Types.h"

class CMenu;

// Builds the context menu of this id, the program's localised resources answering first; false
// when neither has it.
bool LoadControllerMenu(UINT id, CMenu& menu);
