#pragma once
// Reads and changes a pair of printer descriptions, the application's or the caller's: the
// printer's papers, its properties dialog, page settings from the printer's real page geometry
// and page settings back into the device mode.
#include "ZTChart/ZTChartApi.h"
#include "platform/GlobalMemory.h"
#include "platform/Types.h"
#include "vlx/ChartGeometry.h"

class CDC;
class CDevMode;
struct CDevNames;
class CPageSettings;
class CWnd;

class ZTCHART_API CPrintHelper {
public:
  // What a page answers without a printer.
  static constexpr int kNoPrinterResolution = 600;

  // On the application's blocks; changes go back to the application.
  CPrintHelper();
  // On the caller's blocks, which stay the caller's.
  CPrintHelper(HGLOBAL devMode, HGLOBAL devNames);

  // The printer's paper names (64 characters each, zero-filled) and codes, in new[] arrays the
  // caller deletes; false without device names or papers.
  bool GetPrinterPaperNames(WCHAR*& names, int& count);
  bool GetPrinterPapers(WORD*& papers, int& count);
  // The printer's properties on the device mode; true when the user confirmed.
  bool ShowPrintProperties(CWnd* parent);
  // Orientation and paper (its code, or a custom size) into the device mode; false without one.
  bool UpdateDevMode(CPageSettings& settings);
  // The printer's sheet, border and resolution into the settings; false, with the sheet from the
  // paper table, when no printer context could be made.
  bool UpdatePageSettings(CPageSettings& settings);
  // New copies of the application's blocks, the caller's to free; false without a printer.
  static bool GetAppPrintCopy(HGLOBAL& devMode, HGLOBAL& devNames);
  // Resets a printer context to this device mode.
  bool ResetDCW(CDC* dc);
  // The printable area in inches of the printer the records describe.
  static bool GetRealPageSize(const CDevMode* mode, const CDevNames* names, CDSize& size);
  // A paper's width and height in inches by its paper code; letter for codes it does not know.
  static CDSize GetPrinterPageSize(int paperCode);

  HGLOBAL DevMode() const { return m_hDevMode; }
  HGLOBAL DevNames() const { return m_hDevNames; }

private:
  // Printer drivers may leave another floating-point state behind; ours leave none, so there is
  // nothing to restore.
  static void Reset87() {}

  HGLOBAL m_hDevMode = nullptr;
  HGLOBAL m_hDevNames = nullptr;
  bool m_bAppBlocks = false;
};
