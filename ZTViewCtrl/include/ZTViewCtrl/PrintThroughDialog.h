#pragma once
// Printing a view that lays out its own pages: the print dialog chooses the printer, the pages and
// the copies; the job prints on that printer, and the application's printer stays as it was.
#include <functional>

#include "platform/CString.h"
#include "platform/Types.h"

class CPrinterDC;
class CPrintSettings;
class CWnd;

using PrintJob = std::function<bool(CPrinterDC& dc, const CPrintSettings& settings, const CString& file)>;

// Runs the dialog, then `print` on the chosen printer (file: the output file of a print to file,
// else empty). A failed print says so; false when nothing was printed.
bool PrintThroughDialog(CWnd* owner, const PrintJob& print);

// One job of the pages 1..count that the settings choose (all without settings), each drawn by
// `draw`, under the document name; false when the printer refused a step, and the job is dropped.
bool PrintPages(CPrinterDC& dc, const CString& name, const CString& file, int count, const CPrintSettings* settings,
                const std::function<void(int page)>& draw);
