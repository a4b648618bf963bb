#include "VLZtsm/TSysData.h"

#include <fenv.h>

#include "platform/SysColors.h"

namespace {

struct DisplayFacts {
  int dpiX = 96;
  int dpiY = 96;
  int colorCount = -1;
  int paletteSize = 0;
};

DisplayFacts& Display() {
  static DisplayFacts facts;
  return facts;
}

bool (*&PrinterProbe())() {
  static bool (*probe)() = nullptr;
  return probe;
}

// Per channel (a × wa + b × wb + 500) / 1000.
COLORREF Blend(COLORREF a, int wa, COLORREF b, int wb) {
  COLORREF out = 0;
  for (int shift = 0; shift < 24; shift += 8) {
    const int channel = (int((a >> shift) & 0xFF) * wa + int((b >> shift) & 0xFF) * wb + 500) / 1000;
    out |= COLORREF(channel) << shift;
  }
  return out;
}

// The derived interface colours, from the colours current when the library was loaded.
struct SoftColors {
  COLORREF face = Blend(GetSysColor(5), 165, GetSysColor(15), 835);
  COLORREF window = Blend(GetSysColor(15), 143, GetSysColor(5), 857);
};

const SoftColors& LoadTimeSoftColors() {
  static const SoftColors colors;
  return colors;
}

int MulDivRound(int value, int multiplier, int divisor) {
  const long long product = static_cast<long long>(value) * multiplier;
  return static_cast<int>((product + divisor / 2) / divisor);
}

constexpr int kOfficeVersion = 12;

}  // namespace

TSysData& TSysData::GetSigletonSysData() {
  static TSysData instance;
  return instance;
}

void TSysData::SetDisplay(int dpiX, int dpiY, int colorCount, int paletteSize) {
  if (dpiX > 0) Display().dpiX = dpiX;
  if (dpiY > 0) Display().dpiY = dpiY;
  Display().colorCount = colorCount;
  Display().paletteSize = paletteSize;
}

void TSysData::SetDefaultPrinterProbe(bool (*probe)()) { PrinterProbe() = probe; }

TSysData::TSysData() {
  m_excelVersion = 0;
  m_wordVersion = 0;
  getVersionInfo();
  onSettingChange();
}

void TSysData::getVersionInfo() {
  m_major = 5;
  m_minor = 1;
  m_platform = m_major >= 4 ? 1 : 0;
}

void TSysData::UpdateSysMetrics() {
  m_pixelsPerInchX = Display().dpiX;
  m_pixelsPerInchY = Display().dpiY;
  m_twipsPerPixelX = 1440 / m_pixelsPerInchX;
  m_twipsPerPixelY = 1440 / m_pixelsPerInchY;
  m_borderWidth = MulDivRound(1, m_pixelsPerInchX, 96);
  m_borderHeight = MulDivRound(1, m_pixelsPerInchY, 96);
  m_vScrollWidth = MulDivRound(17, m_pixelsPerInchX, 96);
  m_hScrollHeight = MulDivRound(17, m_pixelsPerInchY, 96);
  m_edgeWidth = MulDivRound(2, m_pixelsPerInchX, 96);
  m_edgeHeight = MulDivRound(2, m_pixelsPerInchY, 96);
  m_borderWidthTwips = m_borderWidth * 1440 / m_pixelsPerInchX;
  m_borderHeightTwips = m_borderHeight * 1440 / m_pixelsPerInchY;
  m_vScrollWidthTwips = m_vScrollWidth * 1440 / m_pixelsPerInchX;
  m_hScrollHeightTwips = m_hScrollHeight * 1440 / m_pixelsPerInchY;
  const int baseX = MulDivRound(8, m_pixelsPerInchX, 96), baseY = MulDivRound(16, m_pixelsPerInchY, 96);
  m_dialogUnitXTwips = MulDivRound(1440, baseX, m_pixelsPerInchX);
  m_dialogUnitYTwips = MulDivRound(1440, baseY, m_pixelsPerInchY);
}

void TSysData::UpdateSysColors() {
  m_btnFace = GetSysColor(15);
  m_btnHighlight = GetSysColor(20);
  m_btnShadow = GetSysColor(16);
  m_btnText = GetSysColor(18);
  m_windowFrame = GetSysColor(6);
  m_window = GetSysColor(5);
  m_windowText = GetSysColor(8);
  m_highlight = GetSysColor(13);
  m_highlightText = GetSysColor(14);
  m_menu = GetSysColor(4);
  m_menuText = GetSysColor(7);
  m_btnShadow2 = GetSysColor(16);
  m_grayText = GetSysColor(17);
  m_softFace = LoadTimeSoftColors().face;
  m_softWindow = LoadTimeSoftColors().window;
}

void TSysData::UpdateNumColors() {
  m_numColors = Display().colorCount;
  m_paletteSize = m_numColors > 0 ? Display().paletteSize : 0;
  if (m_numColors == 0 || m_numColors == -1) {
    m_colorClass = 3;
  } else if (m_numColors == 2) {
    m_colorClass = 0;
  } else if (m_numColors == 20 && m_paletteSize >= 256) {
    m_colorClass = 2;
    m_numColors = 256;
  } else {
    m_colorClass = 1;
    m_numColors = 16;
  }
}

// Printer drivers may leave the floating-point state changed: pending exceptions are cleared and
// all exceptions masked again. Doubles are computed in 53 bits on this platform's SSE unit.
void TSysData::updatePrinterExisting() {
  bool (*probe)() = PrinterProbe();
  m_hasDefaultPrinter = probe && probe();
  feclearexcept(FE_ALL_EXCEPT);
  fedisableexcept(FE_ALL_EXCEPT);
}

void TSysData::ReadOfficeVersions() {
  m_wordVersion = kOfficeVersion;
  m_excelVersion = kOfficeVersion;
  m_powerPointVersion = kOfficeVersion;
}

void TSysData::onSettingChange() {
  UpdateSysMetrics();
  UpdateSysColors();
  UpdateNumColors();
  updatePrinterExisting();
  ReadOfficeVersions();
}

void TSysData::onSysColorChange() {
  UpdateSysColors();
  UpdateNumColors();
}
