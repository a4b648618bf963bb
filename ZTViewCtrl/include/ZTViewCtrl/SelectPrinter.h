#pragma once
// The printer choice dialog ("Select Printer") over a copy of the application's printer.
#include <optional>

#include "platform/GlobalMemory.h"

class CWnd;

// The printer the user chose: its device mode and device names, the caller's to free or hand on.
struct CChosenPrinter {
  HGLOBAL devMode;
  HGLOBAL devNames;
};

// Nothing on Cancel; the dialog's copies are freed then.
std::optional<CChosenPrinter> SelectPrinter(CWnd* parent);
