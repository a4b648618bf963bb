#pragma once
// The entry that runs an import: -1 when no source was chosen, 1 when a run without user
// interface replayed every step, 2 when it was cancelled, stopped at a step in quiet mode or the
// wizard was not shown (a step refused its source, or a batch run, where nobody would see it),
// 12325 when it ended with Finish. A run without user interface that stops at a step outside
// quiet mode shows the wizard at that step's page.
#include "ZT5Wizard/ZT5WizardApi.h"
#include "platform/Types.h"

#include "ZT5Wizard/CAdapterInfoEx.h"
#include "platform/CString.h"
#include "platform/ResModule.h"

class CAdapterInfoEx;
class CWizardManager;
class CImportManager;
class CWnd;
class XChartApp;
class XProject;
class XZTDbMgr;

// The module of the wizard's dialogs, pictures and texts: the localised one when the localisation
// library gave one at start, else the library's own.
ZT5WIZARD_API HINSTANCE getZT5WizardResHinstance();

ZT5WIZARD_API int DoXImportWizard(XZTDbMgr* db, XProject* project, CImportManager* manager, CWnd* parent,
                                  UINT selectPage, UINT unused, bool quiet);

// Lets the user choose the import's source in the open dialog over the adapters found; 1 when one
// was chosen (it is in the manager's run parameters), 0 when none was, there is no adapter, or
// nobody would see the dialog (a batch run).
ZT5WIZARD_API int SelectImportSource(CImportManager* manager, CWnd* parent);

// The adapter that reads the file by its extension (the part from a last dot behind the last
// slash or backslash), compared without regard to case; of several the one found last (in the
// name order of the adapters' libraries). Null without one, and for a folder.
ZT5WIZARD_API CAdapterInfoEx* FindAdapterForFile(const WCHAR* path);

// Imports the data file into a new project through its adapter's wizard; the project, owned by
// the caller, or null when no adapter reads it or the import did not finish.
ZT5WIZARD_API XProject* TryToImport(XChartApp* app, const WCHAR* path, XZTDbMgr* db, CWnd* parent,
                                    const WCHAR* sourceName);

// The connection wizard of a database source (kind 0: the user chooses the kind first), editing
// the connection file `name` when it is one: its result (12325 for a saved connection, whose
// folder goes into `result`), or -1. Only ODBC sources have a connection wizard in this build:
// every other kind says so and answers -1.
ZT5WIZARD_API int DoXConnectionWizard(CWizardManager* manager, EAdapterSource source, const WCHAR* name, CString& result);
