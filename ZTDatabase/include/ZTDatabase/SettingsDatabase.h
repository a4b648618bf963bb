#pragma once
// The user's settings database as the main program opens it.
#include "ZTDatabase/XZTDbMgr.h"

// "$XDG_DATA_HOME/Zentara7/Zentara.sqlite", with ~/.local/share when XDG_DATA_HOME is not set.
CString SettingsDatabasePath();

// Opens the settings database: the server database when a connection string is given, else the
// file at SettingsDatabasePath (made, with its folder and tables, when missing). An older
// version's "Zentara.mdb" cannot be read here: it is left in place and named in the log. Null
// when the database cannot be opened (the reason was reported); the caller deletes the manager.
XZTDbMgr* OpenSettingsDatabase(const CString& serverConnection = {});
