#include "ZTViewCtrl/SimpleTextPrinter.h"

#include <algorithm>
#include <cstdlib>

#include "VLZtsm/TSysData.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Printer.h"
#include "platform/ui/SystemFacts.h"
#include "platform/ui/WinApp.h"

namespace {

constexpr UINT IDS_NO_DEFAULT_PRINTER = 12627;

// a × b ÷ c rounded half away from zero; -1 for a zero divisor.
int MulDiv(int a, int b, int c) {
  if (c == 0) return -1;
  const long long product = (long long)a * b;
  long long quotient = product / c;
  const long long remainder = product % c;
  if (2 * std::llabs(remainder) >= std::llabs((long long)c)) quotient += ((product < 0) != (c < 0)) ? -1 : 1;
  return int(quotient);
}

int ScreenResX() { return AfxGetScreenFacts().dpiX; }

HGLOBAL NewDevModeBlock() {
  HGLOBAL block = GlobalAlloc(GHND, CSimpleTextPrinter::kDevModeSize);
  if (auto* bytes = static_cast<BYTE*>(GlobalLock(block))) {
    // The size member follows the 32-character device name and two version words.
    bytes[68] = BYTE(CSimpleTextPrinter::kDevModeSize & 0xFF);
    bytes[69] = BYTE(CSimpleTextPrinter::kDevModeSize >> 8);
    GlobalUnlock(block);
  }
  return block;
}

}  // namespace

CSimpleTextPrinter::CSimpleTextPrinter() : m_rcUnprintable(0, 0, 0, 0), m_nDesktopResX(ScreenResX()) {
  CreateDevModeObject();
  SetPrintPageOrientaion(false);
}

CSimpleTextPrinter::CSimpleTextPrinter(const CSimpleTextPrinter& other) { *this = other; }

CSimpleTextPrinter& CSimpleTextPrinter::operator=(const CSimpleTextPrinter& other) {
  if (this == &other) return *this;
  m_rcUnprintable = other.m_rcUnprintable;
  HGLOBAL copy = GlobalCopy(other.m_hDevMode);
  GlobalFree(m_hDevMode);
  m_hDevMode = copy;
  m_nTopMargin = other.m_nTopMargin;
  m_nBottomMargin = other.m_nBottomMargin;
  m_nLeftMargin = other.m_nLeftMargin;
  m_nRightMargin = other.m_nRightMargin;
  m_dZoom = other.m_dZoom;
  m_nPageWidth = other.m_nPageWidth;
  m_nPageHeight = other.m_nPageHeight;
  m_nDesktopResX = other.m_nDesktopResX;
  m_nPrnResX = other.m_nPrnResX;
  m_bLandscape = other.m_bLandscape;
  return *this;
}

CSimpleTextPrinter::~CSimpleTextPrinter() { DeleteDevModeObject(); }

bool CSimpleTextPrinter::DoPrintPreview() {
  if (!IsPrinter()) {
    AfxMessageBox(IDS_NO_DEFAULT_PRINTER, MB_OK | MB_ICONERROR);
    return false;
  }
  std::unique_ptr<CPrinterDC> dc;
  if (GetPrinterDC(dc)) {
    CRect margins(0, 0, 0, 0);
    GetPrinterMargins(margins);
    StoreUnprintableMargins(margins, dc->GetDeviceCaps(LOGPIXELSX), dc->GetDeviceCaps(LOGPIXELSY));
  }
  return true;
}

bool CSimpleTextPrinter::DoPrintSetup() {
  if (IsPrinter()) return true;
  AfxMessageBox(IDS_NO_DEFAULT_PRINTER, MB_OK | MB_ICONERROR);
  return false;
}

bool CSimpleTextPrinter::IsPrinter() {
  return TSysData::GetSigletonSysData().hasDefaultPrinter();
}

int CSimpleTextPrinter::LogToScreen(int points) { return MulDiv(points, ScreenResX(), 72); }

void CSimpleTextPrinter::MulDivRect(RECT* out, const RECT* in, int numerator, int denominator) {
  out->left = MulDiv(in->left, numerator, denominator);
  out->top = MulDiv(in->top, numerator, denominator);
  out->right = MulDiv(in->right, numerator, denominator);
  out->bottom = MulDiv(in->bottom, numerator, denominator);
}

bool CSimpleTextPrinter::CompareDM(const CDevMode& first, const CDevMode& second) {
  return first.Orientation() == second.Orientation();
}

void CSimpleTextPrinter::SetPrnMargins(int left, int top, int right, int bottom) {
  m_nLeftMargin = std::max(0, left);
  m_nTopMargin = std::max(0, top);
  m_nRightMargin = std::max(0, right);
  m_nBottomMargin = std::max(0, bottom);
}

void CSimpleTextPrinter::CreateDevModeObject() {
  DeleteDevModeObject();
  m_hDevMode = NewDevModeBlock();
}

void CSimpleTextPrinter::DeleteDevModeObject() {
  if (m_hDevMode) GlobalFree(m_hDevMode);
  m_hDevMode = nullptr;
}

int CSimpleTextPrinter::offset(int marginPoints, int unprintableMils) const {
  const int margin = LogToScreen(marginPoints);
  const int unprintable = MulDiv(unprintableMils, m_nDesktopResX, 1000);
  return margin > unprintable ? margin - unprintable : 0;
}

int CSimpleTextPrinter::GetTopOffset() const { return offset(m_nTopMargin, m_rcUnprintable.top); }
int CSimpleTextPrinter::GetBottomOffset() const { return offset(m_nBottomMargin, m_rcUnprintable.bottom); }
int CSimpleTextPrinter::GetLeftOffset() const { return offset(m_nLeftMargin, m_rcUnprintable.left); }
int CSimpleTextPrinter::GetRightOffset() const { return offset(m_nRightMargin, m_rcUnprintable.right); }

void CSimpleTextPrinter::StoreUnprintableMargins(const CRect& printerPixels, int resX, int resY) {
  if (resX <= 0 || resY <= 0) return;
  m_rcUnprintable = CRect(MulDiv(printerPixels.left, 1000, resX), MulDiv(printerPixels.top, 1000, resY),
                          MulDiv(printerPixels.right, 1000, resX), MulDiv(printerPixels.bottom, 1000, resY));
}

bool CSimpleTextPrinter::GetPrinterDC(std::unique_ptr<CPrinterDC>& dc) const {
  std::optional<CDevNames> names;
  std::optional<CDevMode> mode;
  CWinApp* app = AfxGetApp();
  if (app && app->m_hDevMode && app->m_hDevNames) {
    names = CDevNames::FromBlock(app->m_hDevNames);
    mode = CDevMode::FromBlock(app->m_hDevMode);
  } else {
    CString device;
    if (AfxGetDefaultPrinter(device)) {
      names = CDevNames{u"CUPS", device, device, DN_DEFAULTPRN};
      mode = AfxDefaultDevMode(device);
    }
  }
  if (!names || !mode) return false;
  // Only the copy turns: the application's printer keeps its own orientation.
  mode->SetOrientation(m_bLandscape ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT);
  mode->SetFields(mode->Fields() | DM_ORIENTATION);
  auto made = std::make_unique<CPrinterDC>(*names, *mode);
  if (!made->IsValid()) return false;
  dc = std::move(made);
  return true;
}

void CSimpleTextPrinter::SetPrintPageOrientaion(bool landscape) {
  m_bLandscape = landscape;
  std::unique_ptr<CPrinterDC> dc;
  if (!GetPrinterDC(dc)) return;
  m_nPrnResX = dc->GetDeviceCaps(LOGPIXELSX);
  m_nPageWidth = dc->GetDeviceCaps(HORZRES);
  m_nPageHeight = dc->GetDeviceCaps(VERTRES);
  if (m_nDesktopResX > 0) m_dZoom = double(m_nPrnResX) / double(m_nDesktopResX);
}

void CSimpleTextPrinter::GetPrinterMargins(CRect& margins) const {
  std::unique_ptr<CPrinterDC> dc;
  if (!GetPrinterDC(dc)) return;
  margins.left = dc->GetDeviceCaps(PHYSICALOFFSETX);
  margins.top = dc->GetDeviceCaps(PHYSICALOFFSETY);
  margins.right = dc->GetDeviceCaps(PHYSICALWIDTH) - margins.left - dc->GetDeviceCaps(HORZRES);
  margins.bottom = dc->GetDeviceCaps(PHYSICALHEIGHT) - margins.top - dc->GetDeviceCaps(VERTRES);
}
