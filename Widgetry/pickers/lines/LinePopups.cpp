#include "pickers/lines/LinePopups.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include <QString>

#include "dialogs/WidgetryStrings.h"
#include "pickers/PickerIcons.h"
#include "platform/gdi/CDC.h"
#include "platform/SysColors.h"
#include "platform/gdi/CBrush.h"
#include "platform/gdi/CPen.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WinApp.h"

namespace {

constexpr int kWideCell = 98, kLineCellHeight = 24;

// Dashes of `dash` pixels with gaps of `gap` along a band of `thickness` rows.
void DashedBand(CDC* dc, int left, int right, int y, int thickness, int dash, int gap, COLORREF ink) {
  for (int x = left; x < right; x += dash + gap) dc->FillSolidRect(x, y, std::min(dash, right - x), thickness, ink);
}

void ArrowPicture(CDC* dc, int code, CPoint at, bool small, COLORREF ink) {
  if (code < 1 || code > 3) return;
  const int w = small ? 16 : 96, h = small ? 16 : 24;
  const int y = at.y + h / 2 - 1, head = small ? 5 : 8, half = small ? 3 : 4;
  const int left = at.x + (small ? 1 : 4), right = at.x + w - (small ? 1 : 4);
  dc->FillSolidRect(left, y, right - left, small ? 1 : 2, ink);
  CPen pen(PS_SOLID, 1, ink);
  CBrush brush(ink);
  CPen* oldPen = dc->SelectObject(&pen);
  CBrush* oldBrush = dc->SelectObject(&brush);
  if (code & 1) {
    const POINT tip[3] = {{left, y}, {left + head, y - half}, {left + head, y + half}};
    dc->Polygon(tip, 3);
  }
  if (code & 2) {
    const POINT tip[3] = {{right - 1, y}, {right - 1 - head, y - half}, {right - 1 - head, y + half}};
    dc->Polygon(tip, 3);
  }
  dc->SelectObject(oldBrush);
  dc->SelectObject(oldPen);
}

void LineStylePicture(CDC* dc, int style, CPoint at, bool small, COLORREF ink) {
  const int w = small ? 16 : 96, h = small ? 16 : 24;
  const int y = at.y + h / 2 - 1, left = at.x + (small ? 1 : 4), right = at.x + w - (small ? 1 : 4);
  switch (style) {
    case 73728: dc->FillSolidRect(left, y, right - left, 2, ink); break;
    case 73730: DashedBand(dc, left, right, y, 2, small ? 2 : 3, small ? 1 : 3, ink); break;
    case 73729: DashedBand(dc, left, right, y, 2, small ? 5 : 12, small ? 2 : 5, ink); break;
    default: break;
  }
}

void LineWidthPicture(CDC* dc, int type, CPoint at, bool small, COLORREF ink) {
  const int w = small ? 16 : 96, h = small ? 16 : 24;
  const int left = at.x + (small ? 1 : 4), right = at.x + w - (small ? 1 : 4);
  if (type == 0) {
    DashedBand(dc, left, right, at.y + h / 2, 1, 1, 1, ink);
    return;
  }
  if (type >= 1 && type <= 7) {
    // 0.5 and 1 point one pixel, then a pixel more per point.
    const int thick = small ? std::max(1, type / 2) : std::max(1, type - 1);
    dc->FillSolidRect(left, at.y + (h - thick) / 2, right - left, thick, ink);
    return;
  }
  if (type != kCustomWidthType) return;
  // A pencil and three dots.
  const int cy = at.y + h / 2;
  CPen pen(PS_SOLID, 1, ink);
  CPen* old = dc->SelectObject(&pen);
  const int px = left + (small ? 0 : 4);
  const POINT pencil[6] = {{px, cy + 3},
                           {px + 1, cy},
                           {px + (small ? 6 : 10), cy - (small ? 6 : 8)},
                           {px + (small ? 8 : 12), cy - (small ? 4 : 6)},
                           {px + 3, cy + 2},
                           {px, cy + 3}};
  dc->Polyline(pencil, 6);
  dc->SelectObject(old);
  for (int i = 0; i < 3; ++i) {
    const int x = small ? px + 10 + i * 2 : px + 20 + i * 6;
    if (x + 2 <= right) dc->FillSolidRect(x, cy + 1, small ? 1 : 2, small ? 1 : 2, ink);
  }
}

const CLineChoice* Find(const std::vector<CLineChoice>& table, int code) {
  const auto it = std::find_if(table.begin(), table.end(), [code](const CLineChoice& e) { return e.code == code; });
  return it == table.end() ? nullptr : &*it;
}

HICON IconFrom(const std::vector<CLineChoice>& table, int code, bool small) {
  const CLineChoice* entry = Find(table, code);
  return entry ? PickerIcon(entry->iconId, small ? 16 : 96, small ? 16 : 24) : nullptr;
}

bool NameFrom(const std::vector<CLineChoice>& table, int code, CString& name) {
  const CLineChoice* entry = Find(table, code);
  if (!entry) return false;
  name = WidgetryString(entry->nameId);
  return true;
}

// The picture's box: 16 x 16 when small, else the cell picture's size.
CPoint Corner(const CRect& rect) { return rect.TopLeft(); }

CXCellPopup::Shape LineShape(int cells, int noCell, int noneValue, UINT destroy, bool notice) {
  const int margin = 2;
  return {cells, 1, 2 * margin + kWideCell, kLineCellHeight, noCell, noneValue, destroy, notice};
}

CLnWdPopup::CustomWidthRunner g_customWidth = nullptr;

bool RunCustomWidthDialog(double start, CWnd* parent, double& chosen) {
  CLnWdDlg dialog(start, parent);
  if (dialog.DoModal() != IDOK) return false;
  chosen = dialog.GetInches();
  return true;
}

}  // namespace

// ---- arrows -------------------------------------------------------------------------------

const std::vector<CLineChoice> CArrowPopup::m_aArrows = {
    {0, 5602, 0, kArrowIcons}, {1, 5603, 0, kArrowIcons + 1}, {2, 5604, 0, kArrowIcons + 2}, {3, 5605, 0, kArrowIcons + 3}};
const std::vector<CLineChoice> CArrowPopup::m_aOnlyEndArrows = {{0, 5602, 0, kArrowIcons}, {2, 5604, 0, kArrowIcons + 2}};
bool CArrowPopup::m_stOnlyEndArrow = false;

namespace {
const std::vector<CLineChoice>& ActiveArrows() {
  return CArrowPopup::m_stOnlyEndArrow ? CArrowPopup::m_aOnlyEndArrows : CArrowPopup::m_aArrows;
}
}  // namespace

CArrowPopup::CArrowPopup(IXArrowReceiver* receiver, CPoint point, int code, CWnd* parent, bool flat, bool visible)
    : CXCellPopup(parent, flat, code, LineShape(int(ActiveArrows().size()) - 1, -2, 0, 0x936, false),
                  WidgetryString(ActiveArrows().front().nameId)),
      m_receiver(receiver),
      m_table(ActiveArrows()) {
  doCreate(point, visible);
}

CArrowPopup* CArrowPopup::doArrowPopup(IXArrowReceiver* receiver, CPoint point, int code, CWnd* parent, bool flat) {
  auto* popup = new CArrowPopup(receiver, point, code, parent, flat, true);
  if (popup->GetSafeHwnd()) return popup;
  delete popup;
  return nullptr;
}

bool CArrowPopup::drawArrow(CDC* dc, int code, const CRect& rect, bool small) {
  if (dc && Find(ActiveArrows(), code)) ArrowPicture(dc, code, Corner(rect), small, GetSysColor(COLOR_WINDOWTEXT));
  return true;
}

bool CArrowPopup::getArrowName(int code, CString& name) { return NameFrom(ActiveArrows(), code, name); }

HICON CArrowPopup::getIconByArrow(int code, bool small) { return IconFrom(ActiveArrows(), code, small); }

int CArrowPopup::cellValue(int cell) const {
  return cell >= 0 && size_t(cell) + 1 < m_table.size() ? m_table[size_t(cell) + 1].code : -1;
}

CString CArrowPopup::cellName(int cell) const {
  return cell >= 0 && size_t(cell) + 1 < m_table.size() ? WidgetryString(m_table[size_t(cell) + 1].nameId) : CString();
}

void CArrowPopup::drawPicture(CDC* dc, int cell, CPoint at, COLORREF ink) {
  ArrowPicture(dc, cellValue(cell), at, false, ink);
}

void CArrowPopup::reportChange(int value) {
  if (m_receiver) m_receiver->onEvSelChangeArrow(value);
}

void CArrowPopup::reportEnd(bool accepted, int value) {
  if (!m_receiver) return;
  if (accepted) m_receiver->onEvArrowSelected(value);
  else m_receiver->onEvArrowCancel(value);
}

// ---- line styles --------------------------------------------------------------------------

const std::vector<CLineChoice> CLnStPopup::m_aLnStyles = {
    {kNoLineStyle, 5606, 0, kLineStyleIcons},
    {73728, 5607, 0, kLineStyleIcons + 1},
    {73730, 5608, 0, kLineStyleIcons + 2},
    {73729, 5609, 0, kLineStyleIcons + 3}};

CLnStPopup::CLnStPopup(IXLnStReceiver* receiver, CPoint point, int style, CWnd* parent, bool flat, bool noLine,
                       bool visible)
    : CXCellPopup(parent, flat, style, LineShape(3, -2, kNoLineStyle, 0x930, true),
                  noLine ? WidgetryString(m_aLnStyles.front().nameId) : CString()),
      m_receiver(receiver) {
  if (doCreate(point, visible)) m_hotCell = m_currentCell;
}

CLnStPopup* CLnStPopup::doLnStPopup(IXLnStReceiver* receiver, CPoint point, int style, CWnd* parent, bool flat,
                                    bool noLine) {
  auto* popup = new CLnStPopup(receiver, point, style, parent, flat, noLine, true);
  if (popup->GetSafeHwnd()) return popup;
  delete popup;
  return nullptr;
}

bool CLnStPopup::drawLnStyle(CDC* dc, int style, const CRect& rect, bool small) {
  if (dc && Find(m_aLnStyles, style)) LineStylePicture(dc, style, Corner(rect), small, GetSysColor(COLOR_WINDOWTEXT));
  return true;
}

bool CLnStPopup::getLnStName(int style, CString& name) { return NameFrom(m_aLnStyles, style, name); }

HICON CLnStPopup::getIconByLnStyle(int style, bool small) { return IconFrom(m_aLnStyles, style, small); }

HICON CLnWdPopup::getIconByLnWd(int type, bool small) { return IconFrom(m_aLnWds, type, small); }

int CLnStPopup::cellValue(int cell) const {
  return cell >= 0 && cell < 3 ? m_aLnStyles[size_t(cell) + 1].code : -1;
}

CString CLnStPopup::cellName(int cell) const {
  return cell >= 0 && cell < 3 ? WidgetryString(m_aLnStyles[size_t(cell) + 1].nameId) : CString();
}

void CLnStPopup::drawPicture(CDC* dc, int cell, CPoint at, COLORREF ink) {
  LineStylePicture(dc, cellValue(cell), at, false, ink);
}

int CLnStPopup::nextCell(UINT key) const {
  if (HasNoneRow()) return CXCellPopup::nextCell(key);
  const int hot = m_hotCell, last = m_cells - 1;
  const bool nothing = hot < 0 || hot >= m_cells;
  switch (key) {
    case VK_LEFT:
    case VK_UP:
      return nothing || hot == 0 ? last : hot - 1;
    case VK_RIGHT:
    case VK_DOWN:
      return nothing || hot == last ? 0 : hot + 1;
  }
  return hot;
}

void CLnStPopup::reportChange(int value) {
  if (m_receiver) m_receiver->onEvSelChangeLnSt(value);
}

void CLnStPopup::reportEnd(bool accepted, int value) {
  if (!m_receiver) return;
  if (accepted) m_receiver->onEvLnStSelected(value);
  else m_receiver->onEvLnStHitCancel(value);
}

// ---- line widths --------------------------------------------------------------------------

const std::vector<CLineChoice> CLnWdPopup::m_aLnWds = {
    {0, 5610, 0.0, kLineWidthIcons},
    {1, 5611, 1.0 / 144, kLineWidthIcons + 1},
    {2, 5612, 1.0 / 72, kLineWidthIcons + 2},
    {3, 5613, 2.0 / 72, kLineWidthIcons + 3},
    {4, 5614, 3.0 / 72, kLineWidthIcons + 4},
    {5, 5615, 4.0 / 72, kLineWidthIcons + 5},
    {6, 5616, 5.0 / 72, kLineWidthIcons + 6},
    {7, 5617, 6.0 / 72, kLineWidthIcons + 7},
    {kCustomWidthType, 5618, -1.0, kLineWidthIcons + 8}};

void CLnWdPopup::SetCustomWidthRunner(CustomWidthRunner runner) { g_customWidth = runner; }

int CLnWdPopup::findWdType(double inches, double* snapped) {
  for (const CLineChoice& entry : m_aLnWds) {
    // A hair's breadth over a tenth of a point still counts.
    if (entry.inches >= 0 && std::fabs(entry.inches - inches) <= 1.0 / 720 + 1e-12) {
      if (snapped) *snapped = entry.inches;
      return entry.code;
    }
  }
  if (snapped) *snapped = inches;
  return kCustomWidthType;
}

double CLnWdPopup::getWdDbl(int type) {
  const CLineChoice* entry = Find(m_aLnWds, type);
  return entry ? entry->inches : 0.0;
}

double CLnWdPopup::findWdVal(int type) const {
  const double table = getWdDbl(type);
  return table < 0 ? m_inches : table;
}

CLnWdPopup::CLnWdPopup(IXLnWdReceiver* receiver, CPoint point, double inches, CWnd* parent, bool flat, bool visible)
    : CXCellPopup(parent, flat, findWdType(inches), LineShape(8, -3, 0, 0x933, false),
                  WidgetryString(m_aLnWds.front().nameId)),
      m_receiver(receiver),
      m_inches(inches) {
  findWdType(inches, &m_inches);
  doCreate(point, visible);
}

CLnWdPopup* CLnWdPopup::doLnWdPopup(IXLnWdReceiver* receiver, CPoint point, double inches, CWnd* parent, bool flat) {
  auto* popup = new CLnWdPopup(receiver, point, inches, parent, flat, true);
  if (popup->GetSafeHwnd()) return popup;
  delete popup;
  return nullptr;
}

bool CLnWdPopup::drawLnWd(CDC* dc, int type, const CRect& rect, bool small) {
  if (dc && Find(m_aLnWds, type)) LineWidthPicture(dc, type, Corner(rect), small, GetSysColor(COLOR_WINDOWTEXT));
  return true;
}

bool CLnWdPopup::drawLnWd(CDC* dc, double inches, const CRect& rect, bool small) {
  return drawLnWd(dc, findWdType(inches), rect, small);
}

bool CLnWdPopup::getLnWdName(int type, CString& name) { return NameFrom(m_aLnWds, type, name); }

bool CLnWdPopup::getLnWdName(double inches, CString& name) { return getLnWdName(findWdType(inches), name); }

int CLnWdPopup::cellValue(int cell) const { return cell >= 0 && cell < 8 ? m_aLnWds[size_t(cell) + 1].code : -1; }

CString CLnWdPopup::cellName(int cell) const {
  return cell >= 0 && cell < 8 ? WidgetryString(m_aLnWds[size_t(cell) + 1].nameId) : CString();
}

void CLnWdPopup::drawPicture(CDC* dc, int cell, CPoint at, COLORREF ink) {
  LineWidthPicture(dc, cellValue(cell), at, false, ink);
}

void CLnWdPopup::reportChange(int value) {
  if (m_receiver) m_receiver->onEvSelChangeLnWd(value);
}

void CLnWdPopup::reportEnd(bool accepted, int type) {
  IXLnWdReceiver* receiver = m_receiver;
  if (!receiver) return;
  if (!accepted) {
    receiver->onEvLnWdHitCancel(m_inches);
    return;
  }
  if (m_hotCell == -1) {
    receiver->onEvLnWdSelected(0, 0.0);
    return;
  }
  if (m_hotCell != m_cells - 1) {
    receiver->onEvLnWdSelected(type, findWdVal(type));
    return;
  }
  // "Custom...": the popup is already hidden; the dialog runs owned by the parent.
  double chosen = m_inches;
  const bool ok = (g_customWidth ? g_customWidth : RunCustomWidthDialog)(m_inches, m_parent, chosen);
  if (ok) receiver->onEvLnWdCustomSelected(chosen);
  else receiver->onEvLnWdHitCancel(m_inches);
  if (m_parent && m_parent->GetSafeHwnd()) {
    m_parent->Invalidate(TRUE);
    m_parent->UpdateWindow();
  }
}

// ---- custom width -------------------------------------------------------------------------

namespace {
constexpr DLGITEMTEMPLATE kCustomWidthItems[] = {
    {EDlgItemKind::Text, 0xFFFF, u"Line &Width [pt]", 7, 9, 60, 8, 0},
    {EDlgItemKind::Edit, CLnWdDlg::IDC_WIDTH, u"", 70, 7, 50, 12, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP},
    {EDlgItemKind::Button, IDOK, u"OK", 7, 28, 50, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
    {EDlgItemKind::Button, IDCANCEL, u"Cancel", 70, 28, 50, 14, BS_PUSHBUTTON | WS_TABSTOP},
};
constexpr DLGTEMPLATE kCustomWidth{CLnWdDlg::IDD, u"Custom Line Width", DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                                   127, 49, u"MS Shell Dlg", 8, kCustomWidthItems, std::size(kCustomWidthItems)};

// The width in points as a number from 0 to 72; anything else is refused with a message.
void ExchangePoints(CDataExchange* dx, int id, double& points) {
  CWnd* field = dx->PrepareCtrl(id);
  if (!field) return;
  if (!dx->m_bSaveAndValidate) {
    char shown[64];
    std::snprintf(shown, sizeof shown, "%.15g", points);
    field->SetWindowText(CString(FromUtf8(shown)));
    return;
  }
  const CString text = field->GetWindowText();
  bool ok = false;
  const double number = QString::fromUtf16(text.GetString(), text.GetLength()).trimmed().toDouble(&ok);
  if (!ok || !std::isfinite(number)) {
    AfxMessageBox(u"Please enter a number.", MB_ICONEXCLAMATION);
    dx->Fail();
  }
  if (number < 0 || number > 72) {
    AfxMessageBox(u"Please enter a number between 0 and 72.", MB_ICONEXCLAMATION);
    dx->Fail();
  }
  points = number;
}

double TwoDecimals(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.2f", value);
  return std::strtod(text, nullptr);
}
}  // namespace

CLnWdDlg::CLnWdDlg(double inches, CWnd* parent) : CHelpDlg(kCustomWidth, parent), m_points(TwoDecimals(inches * 72)) {}

void CLnWdDlg::DoDataExchange(CDataExchange* dx) {
  ExchangePoints(dx, IDC_WIDTH, m_points);
}
