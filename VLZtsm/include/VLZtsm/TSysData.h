#pragma once
// Facts about the computer that the user-interface libraries ask for, one record per process.
//
// Facts Linux has come from the machine. Facts that only a display or printer system knows are
// injected by the Qt side (SetDisplay, SetDefaultPrinterProbe); until then the display is a
// true-colour screen at 96 pixels per inch and no printer exists. Facts Linux does not have are
// fixed stand-ins:
// - Windows version: the NT family, 5.1, so that every version-gated feature is on.
// - System colours: the "Windows Standard" scheme (button face D4D0C8, highlight 0A246A, ...).
// - Metrics: 1-pixel borders, 17-pixel scroll bars, 2-pixel edges and the dialog base units 8 by
//   16 of the standard dialog font, all at 96 pixels per inch and scaled to the injected density.
// - Office versions: 12 for Word, Excel and PowerPoint, the file generation that this system
//   writes itself, so that the features which need them stay on.
#include "platform/Types.h"

class TSysData {
public:
  static TSysData& GetSigletonSysData();

  // What the display reports; takes effect at the next refresh.
  static void SetDisplay(int dpiX, int dpiY, int colorCount, int paletteSize);
  // Asked for whether a default printer exists; null means there is none.
  static void SetDefaultPrinterProbe(bool (*probe)());

  bool IsNT() const { return m_platform == 1; }
  bool IsW95() const { return m_platform == 2; }
  bool isNT4() const { return m_platform == 1 && m_major == 4; }
  bool IsVista() const { return m_major == 6 && m_minor == 0; }
  bool IsWinXP() const { return m_major == 5 && m_minor == 1; }
  bool IsWin2000() const { return m_major == 5 && m_minor == 0; }
  // Windows 2000 and every later version.
  bool IsWin2000orMore() const { return m_major >= 5; }
  bool IsWinXPorMore() const { return (m_major == 5 && m_minor >= 1) || m_major > 5; }
  bool hasWordApplication() const { return m_wordVersion > 0; }
  bool hasExcelApplication() const { return m_excelVersion > 0; }
  bool hasPowerPointApplication() const { return m_powerPointVersion > 0; }
  int GetWordVersion() const { return m_wordVersion; }
  int GetExcelVersion() const { return m_excelVersion; }
  int GetPowerPointVersion() const { return m_powerPointVersion; }
  bool hasDefaultPrinter() const { return m_hasDefaultPrinter; }

  void UpdateSysMetrics();
  void UpdateSysColors();
  void UpdateNumColors();
  void updatePrinterExisting();
  void onSettingChange();
  void onSysColorChange();

  int m_platform = 0;
  int m_major = 0;
  int m_minor = 0;
  int m_pixelsPerInchX = 96;
  int m_pixelsPerInchY = 96;
  int m_twipsPerPixelX = 15;
  int m_twipsPerPixelY = 15;
  int m_borderWidth = 0;
  int m_borderHeight = 0;
  int m_vScrollWidth = 0;
  int m_hScrollHeight = 0;
  int m_edgeWidth = 0;
  int m_edgeHeight = 0;
  int m_borderWidthTwips = 0;
  int m_borderHeightTwips = 0;
  int m_vScrollWidthTwips = 0;
  int m_hScrollHeightTwips = 0;
  int m_dialogUnitXTwips = 0;
  int m_dialogUnitYTwips = 0;
  COLORREF m_btnFace = 0;
  COLORREF m_btnHighlight = 0;
  COLORREF m_btnShadow = 0;
  COLORREF m_btnText = 0;
  COLORREF m_windowFrame = 0;
  COLORREF m_window = 0;
  COLORREF m_windowText = 0;
  COLORREF m_highlight = 0;
  COLORREF m_highlightText = 0;
  COLORREF m_menu = 0;
  COLORREF m_menuText = 0;
  COLORREF m_btnShadow2 = 0;
  COLORREF m_grayText = 0;
  COLORREF m_softFace = 0;
  COLORREF m_softWindow = 0;
  int m_colorClass = 0;
  int m_numColors = 0;
  int m_paletteSize = 0;
  int m_excelVersion = 0;
  int m_wordVersion = 0;
  int m_powerPointVersion = 0;
  bool m_hasDefaultPrinter = false;

protected:
  TSysData();
  void getVersionInfo();

private:
  void ReadOfficeVersions();
};
