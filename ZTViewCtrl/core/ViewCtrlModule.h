#pragma once
// The view-control library as a whole: the module its dialogs, menus, pictures and strings come
// from (its localised module "ZT7Res" when one was found), and where the main program is.
#include "platform/CString.h"
#include "platform/ResModule.h"

HINSTANCE getZTViewCtrlResHinstance();
// The main program "Zentara7" beside this library, or else in the folder that the machine's
// "Software\Velmora\Zentara 7" value "InstallDir" names; FALSE when neither is a file. The path
// last tried is handed back.
BOOL g_fnGetZt5EXEPath(CString& path);
