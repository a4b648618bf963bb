#pragma once
// The base of list-like windows that print their contents as plain pages: it knows the printer's
// resolution, page size, orientation and unprintable margins, keeps the page margins in points
// and converts between printer and screen measures. The derived class prints in DoPrint.
//
// The unprintable margins are kept in thousandths of an inch, whatever the printer's resolution,
// so that the offsets read them in the unit they were stored in. A change of orientation is made
// on a copy of the application's printer: its own settings stay as they were.
#include <memory>

#include "platform/GlobalMemory.h"
#include "platform/gdi/GdiGeometry.h"
#include "platform/ui/PrinterRecords.h"

class CPrinterDC;

class CSimpleTextPrinter {
public:
  // The size of the device mode the printer keeps.
  static constexpr size_t kDevModeSize = 220;

  CSimpleTextPrinter();
  CSimpleTextPrinter(const CSimpleTextPrinter& other);
  CSimpleTextPrinter& operator=(const CSimpleTextPrinter& other);
  virtual ~CSimpleTextPrinter();

  virtual bool DoPrint(const WCHAR* title) = 0;
  // True when a default printer exists, its unprintable margins then stored; otherwise says so.
  virtual bool DoPrintPreview();
  virtual bool DoPrintSetup();

  static bool IsPrinter();
  // Points as screen pixels.
  static int LogToScreen(int points);
  static void MulDivRect(RECT* out, const RECT* in, int numerator, int denominator);
  // Only the orientation is compared.
  static bool CompareDM(const CDevMode& first, const CDevMode& second);

  // In points; a negative margin counts as none.
  void SetPrnMargins(int left, int top, int right, int bottom);
  void CreateDevModeObject();
  void DeleteDevModeObject();
  HGLOBAL GetDevModeObject() const { return m_hDevMode; }

  // Screen pixels by which each margin exceeds the printer's unprintable border on that side.
  int GetTopOffset() const;
  int GetBottomOffset() const;
  int GetLeftOffset() const;
  int GetRightOffset() const;

  // A context for the application's printer (or the default one) in the current orientation;
  // false when none can be made.
  bool GetPrinterDC(std::unique_ptr<CPrinterDC>& dc) const;
  // Reads the page size, resolution and zoom of the printer in that orientation; they keep their
  // values when no printer context can be made.
  void SetPrintPageOrientaion(bool landscape);
  // The unprintable border in printer pixels; unchanged without a printer context.
  void GetPrinterMargins(CRect& margins) const;

  double GetScreenPrintZoom() const { return m_dZoom; }
  int GetDesctopResX() const { return m_nDesktopResX; }
  int GetPrnResX() const { return m_nPrnResX; }
  bool IsLandscape() const { return m_bLandscape; }
  int GetPrnPageWidth() const { return m_nPageWidth; }
  int GetPrnPageHeight() const { return m_nPageHeight; }

protected:
  // Keeps a border measured in printer pixels at the given resolutions.
  void StoreUnprintableMargins(const CRect& printerPixels, int resX, int resY);

private:
  int offset(int marginPoints, int unprintableMils) const;

  CRect m_rcUnprintable;  // thousandths of an inch
  HGLOBAL m_hDevMode = nullptr;
  int m_nTopMargin = 30;
  int m_nBottomMargin = 30;
  int m_nLeftMargin = 20;
  int m_nRightMargin = 20;
  double m_dZoom = 1.0;
  int m_nPageWidth = 0;
  int m_nPageHeight = 0;
  int m_nDesktopResX = 96;
  int m_nPrnResX = 0;
  bool m_bLandscape = false;
};
