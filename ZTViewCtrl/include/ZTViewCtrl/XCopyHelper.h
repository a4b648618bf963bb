#pragma once
// Puts text on the clipboard, and prepares copied tables for pasting into Excel.
#include "platform/CString.h"

class CXCopyHelper {
public:
  // Copies the text (as Unicode text) at once; through OLE or straight, it ends on the clipboard.
  CXCopyHelper(const WCHAR* text, bool throughOle);

  static bool IsNT() { return true; }
  // Excel reads a cell that starts with a quote as quoted text: every tab or CR LF followed by a
  // quote gets three more quotes, so the quote survives the paste. A quote at the very start of
  // the text stays as it is.
  static void CorrectClipboardTextForExcel();
  static CString CorrectTextForExcel(const CString& text);
};
