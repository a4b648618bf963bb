#pragma once
// What a print job carries from the print dialog to the view's print loop: the chosen printer
// (device mode and names), the page limits and range, copies, the printer context, and the page
// being printed.
#include <memory>

#include "platform/CString.h"
#include "platform/GlobalMemory.h"
#include "platform/gdi/GdiGeometry.h"

class CPrinterDC;

constexpr DWORD PD_ALLPAGES = 0x0, PD_SELECTION = 0x1, PD_PAGENUMS = 0x2, PD_NOSELECTION = 0x4,
                PD_NOPAGENUMS = 0x8, PD_COLLATE = 0x10, PD_PRINTTOFILE = 0x20, PD_PRINTSETUP = 0x40,
                PD_RETURNDC = 0x100, PD_RETURNDEFAULT = 0x400, PD_USEDEVMODECOPIES = 0x40000;

// The print dialog's record.
struct CPrintDialogData {
  HGLOBAL hDevMode = nullptr;  // owned by whoever the dialog hands them to
  HGLOBAL hDevNames = nullptr;
  DWORD Flags = 0;
  WORD nFromPage = 1, nToPage = 0xFFFF, nMinPage = 1, nMaxPage = 0xFFFF, nCopies = 1;
};

struct CPrintInfo {
  CPrintInfo();
  ~CPrintInfo();
  CPrintInfo(const CPrintInfo&) = delete;
  CPrintInfo& operator=(const CPrintInfo&) = delete;

  void SetMinPage(UINT page) { m_pd.nMinPage = WORD(page); }
  void SetMaxPage(UINT page) { m_pd.nMaxPage = WORD(page); }
  UINT GetMinPage() const { return m_pd.nMinPage; }
  UINT GetMaxPage() const { return m_pd.nMaxPage; }
  UINT GetFromPage() const { return m_pd.nFromPage; }
  UINT GetToPage() const { return m_pd.nToPage; }
  // Makes the printer context of the record's printer; false when the blocks are missing or
  // damaged or the queue is unknown.
  bool CreatePrinterDC();
  CPrinterDC* PrinterDC() const { return m_dc.get(); }
  void DeletePrinterDC();

  CPrintDialogData m_pd;
  BOOL m_bDirect = FALSE;
  BOOL m_bPreview = FALSE;
  BOOL m_bContinuePrinting = TRUE;
  BOOL m_bDocObject = FALSE;
  UINT m_nCurPage = 1;
  UINT m_nNumPreviewPages = 0;
  UINT m_nJobNumber = 0;
  CString m_strPageDesc;
  CRect m_rectDraw;

private:
  std::unique_ptr<CPrinterDC> m_dc;
};
