#include "sheets/CXLineFmtPg.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>

#include "Widgetry/ColorPicker.h"
#include "Widgetry/FormatPickers.h"
#include "ZTChart/elements/chart/ChartDrawing.h"
#include "platform/SysColors.h"
#include "platform/gdi/CDC.h"
#include "platform/ui/DialogTemplate.h"

namespace {

constexpr DWORD kLinePicker = BS_OWNERDRAW | WS_TABSTOP;
constexpr LONG kBothArrows = CLineStyle::M_START_ARROW | CLineStyle::M_END_ARROW;

using LinePage = CXLineFmtPg;
constexpr DLGITEMTEMPLATE kLineItems[] = {
    {EDlgItemKind::Text, LinePage::IDC_LINE_HEADER, u"Line", 7, 7, 30, 8, 0},
    {EDlgItemKind::Text, LinePage::IDC_DASHED_LABEL, u"&Dashed:", 17, 24, 60, 8, 0},
    {EDlgItemKind::Button, LinePage::IDC_DASHED, u"Dashed", 79, 21, 162, 14, kLinePicker},
    {EDlgItemKind::Text, LinePage::IDC_WEIGHT_LABEL, u"Line &Weight:", 17, 46, 60, 8, 0},
    {EDlgItemKind::Button, LinePage::IDC_WEIGHT, u"Weight", 79, 43, 162, 14, kLinePicker},
    {EDlgItemKind::Text, LinePage::IDC_COLOR_LABEL, u"Colo&r:", 17, 68, 60, 8, 0},
    {EDlgItemKind::Button, LinePage::IDC_COLOR, u"Color", 79, 65, 162, 14, kLinePicker},
    {EDlgItemKind::Button, LinePage::IDC_ARROWS_GROUP, u"Arrows", 7, 90, 250, 36, BS_GROUPBOX},
    {EDlgItemKind::Text, LinePage::IDC_ARROW_LABEL, u"St&yle:", 17, 107, 60, 8, 0},
    {EDlgItemKind::Button, LinePage::IDC_ARROWS, u"Arrows", 79, 104, 162, 14, kLinePicker},
    {EDlgItemKind::Button, LinePage::IDC_WIDTH_MARK, u"Add me to control page width", 260, 0, 1, 1, BS_GROUPBOX},
};
constexpr DLGTEMPLATE kLineFmtTemplate = {LinePage::IDD, u"Color and Lines", WS_CHILD | DS_CONTROL, 267, 140, u"MS Shell Dlg", 8,
                                          kLineItems, std::size(kLineItems)};

}  // namespace

void ShowUndefinedArrows(CLineStyle& line, CXLineArrowPicker* arrows) {
  const bool defined = (line.members & kBothArrows) == kBothArrows;
  if (!defined) line.startArrow.arrowKind = line.endArrow.arrowKind = -1;
  if (arrows && arrows->GetSafeHwnd()) arrows->SetUndefinedState(!defined);
}

void ShowUndefinedPattern(CLineStyle& line, CXLineStylePicker* pattern) {
  const bool defined = line.members & CLineStyle::M_STYLE;
  if (!defined) line.style = ELineStyle(-1);
  if (pattern && pattern->GetSafeHwnd()) pattern->SetUndefinedState(!defined);
}

BEGIN_MESSAGE_MAP(CXLineFmtPg, CXBasePropPage)
ON_MESSAGE(UM_SELENDOK, OnPickerChanged)
END_MESSAGE_MAP()

CXLineFmtPg::CXLineFmtPg(XProperty* property, UINT captionId)
    : CXBasePropPage(kLineFmtTemplate, captionId),
      m_line(property),
      m_pattern(std::make_unique<CXLineStylePicker>()),
      m_weight(std::make_unique<CXLineWidthPicker>()),
      m_color(std::make_unique<CColorPicker>()),
      m_arrows(std::make_unique<CXLineArrowPicker>()) {
  if (m_line) m_work = *m_line;
  showUndefined();
}

CXLineFmtPg::~CXLineFmtPg() = default;

void CXLineFmtPg::showUndefined() {
  ShowUndefinedArrows(m_work, m_arrows.get());
  const bool width = m_work.members & CLineStyle::M_WIDTH;
  if (!width) m_work.width = 0.0;
  if (m_weight->GetSafeHwnd()) m_weight->SetUndefinedState(!width);
  if (!(m_work.members & CLineStyle::M_COLOR)) m_work.color = GetSysColor(COLOR_BTNFACE);
  ShowUndefinedPattern(m_work, m_pattern.get());
}

BOOL CXLineFmtPg::OnInitDialog() {
  m_pattern->SubclassDlgItem(IDC_DASHED, this);
  m_weight->SubclassDlgItem(IDC_WEIGHT, this);
  m_color->SubclassDlgItem(IDC_COLOR, this);
  m_arrows->SubclassDlgItem(IDC_ARROWS, this);
  GetDlgItem(IDC_WIDTH_MARK)->ShowWindow(SW_HIDE);
  CXBasePropPage::OnInitDialog();
  const LONG offered = m_line ? m_line->AllMembers : 0;
  const bool arrows = offered & kBothArrows;
  m_arrows->EnableWindow(arrows);
  GetDlgItem(IDC_ARROW_LABEL)->EnableWindow(arrows);
  m_weight->EnableWindow(offered & CLineStyle::M_WIDTH);
  m_color->EnableWindow(offered & CLineStyle::M_COLOR);
  m_pattern->EnableWindow(offered & CLineStyle::M_STYLE);
  m_color->SetDefaultText(u"");
  showUndefined();
  UpdateData(FALSE);
  return TRUE;
}

void CXLineFmtPg::DoDataExchange(CDataExchange* dx) {
  int pattern = m_work.style;
  DDX_LineWidth(dx, IDC_WEIGHT, m_work.width);
  DDX_LineArrow(dx, IDC_ARROWS, m_work);
  DDX_ColorPicker(dx, IDC_COLOR, m_work.color);
  DDX_LineStyle(dx, IDC_DASHED, pattern);
  m_work.style = ELineStyle(pattern);
  if (m_owner) m_owner->invalidatePreview();
  showUndefined();
}

LRESULT CXLineFmtPg::OnPickerChanged(WPARAM, LPARAM id) {
  constexpr std::pair<int, LONG> kBits[] = {{IDC_DASHED, CLineStyle::M_STYLE},
                                            {IDC_WEIGHT, CLineStyle::M_WIDTH},
                                            {IDC_COLOR, CLineStyle::M_COLOR},
                                            {IDC_ARROWS, kBothArrows}};
  const auto* changed = std::find_if(std::begin(kBits), std::end(kBits), [&](auto& entry) { return entry.first == id; });
  if (changed == std::end(kBits)) return 0;
  UpdateData(TRUE);
  m_work.members |= changed->second;
  // The value read above was the undefined one while the bit was clear.
  if (id == IDC_DASHED) m_work.style = ELineStyle(m_pattern->getLineStyle());
  if (id == IDC_WEIGHT) m_work.width = m_weight->getLineWidth();
  if (id == IDC_COLOR) m_work.color = m_color->GetColor();
  if (id == IDC_ARROWS) {
    const int code = m_arrows->getLineArrow();
    m_work.startArrow.arrowKind = code == 1 || code == 3 ? 1 : 0;
    m_work.endArrow.arrowKind = code == 2 || code == 3 ? 1 : 0;
  }
  if (CWnd* picker = GetDlgItem(changed->first)) picker->SetFocus();
  UpdateData(FALSE);
  if (m_owner) m_owner->getSampleLine() = m_work;
  setDirty(true);
  return 0;
}

void CXLineFmtPg::clearFormat() {
  setDirty(true);
  m_work.members = 0;
  if (m_line) m_line->SetMembers(0);
  showUndefined();
  if (!GetSafeHwnd()) return;
  UpdateData(FALSE);
  Invalidate();
  UpdateWindow();
}

bool CXLineFmtPg::doApply() {
  if (!isDirty() || !m_line) return false;
  static_cast<CLineStyle&>(*m_line) = m_work;
  return true;
}

void CXLineFmtPg::drawSample(CDC* dc, const CRect& rect) {
  if (!dc || (m_work.members & kBothArrows) != kBothArrows) return;
  CRect inner = rect;
  inner.DeflateRect(2, 2);
  const int middle = inner.top + (inner.bottom - inner.top) / 2;
  CDPoint start(inner.left + 4, middle), end(inner.right - 4, middle);
  CLineStyle drawn = m_work;
  drawn.width = std::fabs(drawn.width);
  CChartDrawing::DrawLineGdiplus(dc, nullptr, start, end, drawn, nullptr, false);
}
