#include "sheets/CXSubchartArrowPg.h"

#include <QImage>
#include <iterator>

#include "Widgetry/ColorPicker.h"
#include "platform/FixedText.h"
#include "ZT5Wizard/FormatSheets.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CFont.h"
#include "platform/gdi/ResourceImages.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/ToolBarKit.h"

namespace {

constexpr UINT IDS_ARROW_FONT_PROPERTIES = 4636;
constexpr COLORREF kUndefinedColour = 0xFF000000;
constexpr DWORD kArrowRadio = BS_AUTORADIOBUTTON | WS_TABSTOP;
constexpr DWORD kArrowPicker = BS_OWNERDRAW | WS_TABSTOP;
constexpr const WCHAR* kLabelFormats[] = {u"Sub-chart Name", u"Sub-chart #", u"Sub-chart Name | Sub-chart #",
                                          u"Sub-chart # | Sub-chart Name "};

using ArrowPage = CXSubchartArrowPg;
constexpr DLGITEMTEMPLATE kArrowItems[] = {
    {EDlgItemKind::Button, ArrowPage::IDC_ARROWS_GROUP, u"&Sub-chart Arrows:", 7, 7, 253, 52, BS_GROUPBOX},
    {EDlgItemKind::Text, ArrowPage::IDC_ICON_FIRST, u"", 20, 19, 16, 16, 0},
    {EDlgItemKind::Text, ArrowPage::IDC_ICON_FIRST + 1, u"", 68, 19, 16, 16, 0},
    {EDlgItemKind::Text, ArrowPage::IDC_ICON_FIRST + 2, u"", 116, 19, 16, 16, 0},
    {EDlgItemKind::Text, ArrowPage::IDC_ICON_FIRST + 3, u"", 164, 19, 16, 16, 0},
    {EDlgItemKind::Text, ArrowPage::IDC_ICON_FIRST + 4, u"", 212, 19, 16, 16, 0},
    {EDlgItemKind::Button, ArrowPage::IDC_ARROW_FIRST, u"", 24, 40, 12, 10, kArrowRadio | WS_GROUP},
    {EDlgItemKind::Button, ArrowPage::IDC_ARROW_FIRST + 1, u"", 72, 40, 12, 10, kArrowRadio},
    {EDlgItemKind::Button, ArrowPage::IDC_ARROW_FIRST + 2, u"", 120, 40, 12, 10, kArrowRadio},
    {EDlgItemKind::Button, ArrowPage::IDC_ARROW_FIRST + 3, u"", 168, 40, 12, 10, kArrowRadio},
    {EDlgItemKind::Button, ArrowPage::IDC_ARROW_FIRST + 4, u"", 216, 40, 12, 10, kArrowRadio},
    {EDlgItemKind::Button, ArrowPage::IDC_USE_BOX_COLORS, u"&Use Box Colors", 7, 66, 100, 10,
     BS_AUTOCHECKBOX | WS_TABSTOP | WS_GROUP},
    {EDlgItemKind::Text, ArrowPage::IDC_FILL_LABEL, u"&Fill Color:", 17, 83, 55, 8, 0},
    {EDlgItemKind::Button, ArrowPage::IDC_FILL, u"Fill", 75, 80, 120, 14, kArrowPicker},
    {EDlgItemKind::Text, ArrowPage::IDC_BORDER_LABEL, u"&Border Color:", 17, 101, 55, 8, 0},
    {EDlgItemKind::Button, ArrowPage::IDC_BORDER, u"Border", 75, 98, 120, 14, kArrowPicker},
    {EDlgItemKind::Button, ArrowPage::IDC_SHOW_LABEL, u"Show L&abel", 7, 122, 100, 10, BS_AUTOCHECKBOX | WS_TABSTOP},
    {EDlgItemKind::ComboBox, ArrowPage::IDC_LABEL_FORMAT, u"", 17, 136, 150, 80, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP},
    {EDlgItemKind::Button, ArrowPage::IDC_FONT, u"&Font...", 175, 135, 50, 14, BS_PUSHBUTTON | WS_TABSTOP},
    {EDlgItemKind::Button, ArrowPage::IDC_POSITION_LEFT, u"Position &Left", 17, 155, 70, 10, kArrowRadio | WS_GROUP},
    {EDlgItemKind::Button, ArrowPage::IDC_POSITION_RIGHT, u"Position &Right", 95, 155, 70, 10, kArrowRadio},
    {EDlgItemKind::Button, ArrowPage::IDC_WIDTH_MARK, u"Add me to control page width", 260, 0, 1, 1, BS_GROUPBOX | WS_GROUP},
};
constexpr DLGTEMPLATE kArrowTemplate = {ArrowPage::IDD, u"Sub-chart Arrows", WS_CHILD | DS_CONTROL, 267, 172, u"MS Shell Dlg", 8,
                                        kArrowItems, std::size(kArrowItems)};

CButton ArrowButton(CWnd* page, int id) { return CButton(page->GetDlgItem(id)->GetSafeHwnd()); }

// The arrow fields of `from` with their bits, over those of `to`; the other fields stay.
void CopyArrowFields(const CChartStyle& from, CChartStyle& to) {
  to.arrowStyle = from.arrowStyle;
  to.useBoxColors = from.useBoxColors;
  to.arrowFillColor = from.arrowFillColor;
  to.arrowBorderColor = from.arrowBorderColor;
  to.drillLabel = from.drillLabel;
  to.labelRight = from.labelRight;
  to.members = (to.members & ~CXSubchartArrowPg::kArrowMembers) | (from.members & CXSubchartArrowPg::kArrowMembers);
}

}  // namespace

BEGIN_MESSAGE_MAP(CXSubchartArrowPg, CXBasePropPage)
ON_CONTROL_RANGE(BN_CLICKED, CXSubchartArrowPg::IDC_ARROW_FIRST, CXSubchartArrowPg::IDC_ARROW_FIRST + 4, OnArrow)
ON_BN_CLICKED(CXSubchartArrowPg::IDC_USE_BOX_COLORS, OnUseBoxColors)
ON_BN_CLICKED(CXSubchartArrowPg::IDC_SHOW_LABEL, OnShowLabel)
ON_CONTROL(CBN_SELCHANGE, CXSubchartArrowPg::IDC_LABEL_FORMAT, OnLabelFormat)
ON_CONTROL_RANGE(BN_CLICKED, CXSubchartArrowPg::IDC_POSITION_LEFT, CXSubchartArrowPg::IDC_POSITION_RIGHT, OnPosition)
ON_BN_CLICKED(CXSubchartArrowPg::IDC_FONT, OnFont)
ON_MESSAGE(UM_SELENDOK, OnPickerChanged)
END_MESSAGE_MAP()

CXSubchartArrowPg::CXSubchartArrowPg(XProperty* chart, UINT captionId)
    : CXBasePropPage(kArrowTemplate, captionId),
      m_chart(chart),
      m_fill(std::make_unique<CColorPicker>()),
      m_border(std::make_unique<CColorPicker>()) {
  if (m_chart) m_work = *m_chart;
  m_useBoxColors = m_work.useBoxColors ? 1 : 0;
  m_work.members = 0;
  if (m_work.arrowFillColor == kUndefinedColour) m_work.arrowFillColor = 0xFFFFFF;
  if (m_work.arrowBorderColor == kUndefinedColour) m_work.arrowBorderColor = 0;
  m_textList.SetEvent(this);
}

CXSubchartArrowPg::~CXSubchartArrowPg() {
  m_textList.ClearEvent();
  for (HICON icon : m_icons) DestroyIcon(icon);
}

void CXSubchartArrowPg::setTextProperty(XProperty* text) {
  m_text = XPtr<XProperty>(text);
  m_textList.RemoveAll();
  m_textList.Add(text);
}

BOOL CXSubchartArrowPg::OnInitDialog() {
  m_fill->SubclassDlgItem(IDC_FILL, this);
  m_border->SubclassDlgItem(IDC_BORDER, this);
  GetDlgItem(IDC_WIDTH_MARK)->ShowWindow(SW_HIDE);
  CXBasePropPage::OnInitDialog();
  for (int style = 0; style < kStyles; ++style) {
    m_icons[size_t(style)] = LoadImage(nullptr, MAKEINTRESOURCEW(kIconIds[style]), IMAGE_ICON, 16, 16, LR_DEFAULTCOLOR);
    CStatic(GetDlgItem(IDC_ICON_FIRST + style)->GetSafeHwnd()).SetIcon(m_icons[size_t(style)]);
    ArrowButton(this, IDC_ARROW_FIRST + style).SetCheck(style == m_work.arrowStyle ? BST_CHECKED : BST_UNCHECKED);
    auto bitmap = std::make_unique<CBitmap>();
    if (bitmap->LoadBitmap(kBitmapIds[style])) m_bitmaps[size_t(style)] = std::move(bitmap);
  }
  m_fill->SetColor(m_work.arrowFillColor);
  m_border->SetColor(m_work.arrowBorderColor);
  m_fill->SetDefaultText(u"");
  m_border->SetDefaultText(u"");
  enableColours();
  m_labelFormat = m_work.drillLabel;
  m_showLabel = m_work.drillLabel != CChartStyle::DRILL_NONE ? 1 : 0;
  m_position = m_work.labelRight ? 1 : 0;
  CComboBox formats(GetDlgItem(IDC_LABEL_FORMAT)->GetSafeHwnd());
  for (const WCHAR* format : kLabelFormats) formats.AddString(format);
  if (m_labelFormat >= 0) formats.SetCurSel(m_labelFormat);
  enableLabels();
  m_initialised = true;
  UpdateData(FALSE);
  return TRUE;
}

void CXSubchartArrowPg::DoDataExchange(CDataExchange* dx) {
  DDX_Check(dx, IDC_USE_BOX_COLORS, m_useBoxColors);
  DDX_Check(dx, IDC_SHOW_LABEL, m_showLabel);
  DDX_CBIndex(dx, IDC_LABEL_FORMAT, m_labelFormat);
  if (dx->m_bSaveAndValidate) {
    m_position = ArrowButton(this, IDC_POSITION_RIGHT).GetCheck() == BST_CHECKED ? 1 : 0;
    return;
  }
  ArrowButton(this, IDC_POSITION_LEFT).SetCheck(m_position == 0 ? BST_CHECKED : BST_UNCHECKED);
  ArrowButton(this, IDC_POSITION_RIGHT).SetCheck(m_position == 1 ? BST_CHECKED : BST_UNCHECKED);
}

int CXSubchartArrowPg::checkedStyle() {
  for (int style = 0; GetSafeHwnd() && style < kStyles; ++style)
    if (ArrowButton(this, IDC_ARROW_FIRST + style).GetCheck() == BST_CHECKED) return style;
  return kStyles;
}

void CXSubchartArrowPg::enableLabels() {
  const bool shown = m_showLabel != 0;
  GetDlgItem(IDC_LABEL_FORMAT)->EnableWindow(shown);
  GetDlgItem(IDC_FONT)->EnableWindow(shown);
  for (int id : {int(IDC_POSITION_LEFT), int(IDC_POSITION_RIGHT)}) GetDlgItem(id)->EnableWindow(shown && m_labelFormat < 2);
}

void CXSubchartArrowPg::enableColours() {
  m_fill->EnableWindow(!m_useBoxColors);
  m_border->EnableWindow(!m_useBoxColors);
}

void CXSubchartArrowPg::OnArrow(UINT) {
  if (!m_initialised) return;
  m_work.members |= CChartStyle::M_ARROW_STYLE;
  setDirty(true);
  if (m_owner) m_owner->invalidatePreview();
}

void CXSubchartArrowPg::OnUseBoxColors() {
  if (!m_initialised) return;
  m_work.members |= CChartStyle::M_USE_BOX_COLORS;
  setDirty(true);
  UpdateData(TRUE);
  enableColours();
  m_work.useBoxColors = m_useBoxColors ? 1 : 0;
}

LRESULT CXSubchartArrowPg::OnPickerChanged(WPARAM, LPARAM id) {
  if (id == IDC_FILL) m_work.arrowFillColor = m_fill->GetColor();
  else if (id == IDC_BORDER) m_work.arrowBorderColor = m_border->GetColor();
  else return 0;
  if (!m_initialised) return 0;
  m_work.members |= CChartStyle::M_USE_BOX_COLORS;
  setDirty(true);
  return 0;
}

void CXSubchartArrowPg::touchLabel() {
  setDirty(true);
  m_work.members |= CChartStyle::M_DRILL_LABEL | CChartStyle::M_LABEL_RIGHT;
}

void CXSubchartArrowPg::OnShowLabel() {
  UpdateData(TRUE);
  if (m_showLabel && m_labelFormat < 0) {
    m_labelFormat = 0;
    CComboBox(GetDlgItem(IDC_LABEL_FORMAT)->GetSafeHwnd()).SetCurSel(0);
  }
  enableLabels();
  touchLabel();
  if (m_owner) m_owner->invalidatePreview();
}

void CXSubchartArrowPg::OnLabelFormat() {
  touchLabel();
  UpdateData(TRUE);
  enableLabels();
  if (m_owner) m_owner->invalidatePreview();
}

void CXSubchartArrowPg::OnPosition(UINT) {
  touchLabel();
  UpdateData(TRUE);
  if (m_owner) m_owner->invalidatePreview();
}

void CXSubchartArrowPg::OnFont() {
  if (DoXPropSheetModal(&m_textList, this, 0, IDS_ARROW_FONT_PROPERTIES, nullptr, 0, false, false) == IDOK)
    setDirty(true);
}

bool CXSubchartArrowPg::onApply(CStdPropList* list, EApplyMode) {
  if (XProperty* text = list ? list->Find(XP_TEXT) : nullptr) {
    XPtr<XProperty> copy;
    if (text->Duplicate(&copy) && copy) setTextProperty(copy.get());
  }
  return true;
}

bool CXSubchartArrowPg::doApply() {
  const int style = checkedStyle();
  if (GetSafeHwnd()) UpdateData(TRUE);
  m_work.drillLabel = CChartStyle::DrillLabelType(m_showLabel ? m_labelFormat : -1);
  m_work.labelRight = m_position == 1 ? 1 : 0;
  m_written = style < kStyles && m_chart;
  if (m_written) {
    m_work.arrowStyle = style;
    CopyArrowFields(m_work, *m_chart);
  }
  return true;
}

bool CXSubchartArrowPg::fillApplyList(CStdPropList* list) {
  if (!list) return true;
  // The orientation page may have put the chart record in first: the arrow fields join it.
  if (m_written) {
    if (auto* held = dynamic_cast<CChartStyle*>(list->Find(XP_CHART)))
      CopyArrowFields(m_work, *held);
    else if (XPtr<XProperty> copy; m_chart->Duplicate(&copy) && copy) {
      copy->SetMembers(copy->GetMembers() & kArrowMembers);
      list->Add(copy.get());
    }
  }
  if (m_text) {
    XPtr<XProperty> copy;
    if (m_text->Duplicate(&copy) && copy) {
      copy->SetMembers(copy->GetMembers() & 0x3FF);
      list->Add(copy.get());
    }
  }
  return true;
}

BOOL CXSubchartArrowPg::OnSetActive() {
  // The sheet shows every page once while it sets up; only the user's choice fixes the scope.
  if (m_owner && m_owner->isInitialised()) m_owner->setForcedApplyMode(eamAllSubCharts);
  return CXBasePropPage::OnSetActive();
}

void CXSubchartArrowPg::onSheetInitialized() {
  if (m_owner && m_owner->GetActivePage() == this) m_owner->setForcedApplyMode(eamAllSubCharts);
}

BOOL CXSubchartArrowPg::OnKillActive() {
  if (m_owner) m_owner->clearForcedApplyMode();
  return CXBasePropPage::OnKillActive();
}

void CXSubchartArrowPg::drawSample(CDC* dc, const CRect& rect) {
  const int style = checkedStyle();
  if (!dc || style >= kStyles || !m_bitmaps[size_t(style)]) return;
  const QImage stretched = m_bitmaps[size_t(style)]->Pixels().scaled(rect.Width(), rect.Height());
  RWTransparentBlt(dc, rect.left, rect.top, rect.Width(), rect.Height(), stretched, 0, 0, kTransparent);
  if (!m_showLabel) return;
  LOGFONT face{};
  face.lfHeight = -9;
  face.lfCharSet = 0;
  face.lfQuality = 1;
  SetFixedText(face.lfFaceName, u"Verdana");
  CFont font;
  font.CreateFontIndirect(&face);
  CFont* previous = dc->SelectObject(&font);
  dc->SetBkMode(TRANSPARENT);
  dc->SetTextColor(0);
  const CString name = u"Name", number = u"#";
  const int high = dc->GetTextExtent(name.GetString(), name.GetLength()).cy;
  const int left = rect.left + 6, centre = rect.left + rect.Width() / 2 + 12, y = rect.bottom - high - 14;
  const int single = m_position == 1 ? centre : left;
  const auto text = [&](int x, const CString& what) { dc->TextOut(x, y, what.GetString(), what.GetLength()); };
  switch (m_labelFormat) {
    case CChartStyle::DRILL_NAME: text(single, name); break;
    case CChartStyle::DRILL_NUMBER: text(single, number); break;
    case CChartStyle::DRILL_NAME_NUMBER: text(left, name), text(centre, number); break;
    case CChartStyle::DRILL_NUMBER_NAME: text(left, number), text(centre, name); break;
    default: break;
  }
  dc->SelectObject(previous);
}
