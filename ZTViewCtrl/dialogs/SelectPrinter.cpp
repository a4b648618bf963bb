#include "ZTViewCtrl/SelectPrinter.h"

#include "dialogs/PrintDlgEx.h"

std::optional<CChosenPrinter> SelectPrinter(CWnd* parent) {
  CSelectPrinterDlg dialog(parent);
  const bool chosen = dialog.DoModal() == IDOK;
  const CChosenPrinter printer{dialog.GetDevModeHandle(), dialog.GetDevNamesHandle()};
  if (chosen) return printer;
  GlobalFree(printer.devMode);
  GlobalFree(printer.devNames);
  return std::nullopt;
}
