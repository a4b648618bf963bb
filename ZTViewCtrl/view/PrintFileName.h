#pragma once
// The file a print goes to: the printer's output file, or for a print to file without one a file
// asked of the user in the save dialog with the framework's print-to-file texts.
#include <functional>

#include "platform/Types.h"
#include "platform/ui/PrintInfo.h"
#include "platform/ui/Wnd.h"

// False when the user cancelled or gave no name.
bool AskPrintFileName(CWnd* owner, CString& path);

// The printer's output file; for a print to file, or on the bare file port, without one the file
// `ask` gets. Empty for an ordinary print. False when asking gave none.
bool TakePrintOutputFile(const CPrintInfo& info, bool toFile, const std::function<bool(CString&)>& ask, CString& file);
