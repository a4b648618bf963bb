#include <algorithm>
#include <iterator>
#include <utility>

#include "ZTChart/elements/styles/CZTBoxStyle.h"
#include "pickers/fill/BackgroundPages.h"
#include "platform/ui/Controls.h"
#include "platform/ui/WindowStyles.h"

// ---- the page base

CXBaseBkPage::CXBaseBkPage(const DLGTEMPLATE& dialogTemplate, CBackgroundSheet* sheet)
    : ETSLayoutPropertyPage(dialogTemplate), m_sheet(sheet), m_bb(&sheet->getBB()), m_alignment(&sheet->getBkAlignment()) {}

void CXBaseBkPage::drawPageSample(CDC* dc, const CRect& rect) {
  CZTBoxStyle::DrawBackground(dc, *m_bb, rect, rect, nullptr);
}

BOOL CXBaseBkPage::OnSetActive() {
  if (m_hasChoice) takeOverBackground();
  initPageControls();
  updatePageSample();
  UpdateData(FALSE);
  return ETSLayoutPropertyPage::OnSetActive();
}

void CXBaseBkPage::AlignmentFromBackground() {
  switch (m_bb->fillFlags & (CBackground::kAlignToBox | CBackground::kAlignToField)) {
    case 0: *m_alignment = 0; break;
    case CBackground::kAlignToBox: *m_alignment = 1; break;
    case CBackground::kAlignToField: *m_alignment = 2; break;
    default: break;
  }
}

void CXBaseBkPage::AlignmentToBackground() {
  m_bb->fillFlags &= ~(CBackground::kAlignToBox | CBackground::kAlignToField);
  if (*m_alignment == 1) m_bb->fillFlags |= CBackground::kAlignToBox;
  else if (*m_alignment == 2) m_bb->fillFlags |= CBackground::kAlignToField;
}

void CXBaseBkPage::ShowItem(int id, bool show) {
  if (CWnd* item = GetDlgItem(id)) item->ShowWindow(show ? SW_SHOW : SW_HIDE);
}

bool CXBaseBkPage::Checked(int id) const {
  auto* button = dynamic_cast<CButton*>(GetDlgItem(id));
  return button && button->GetCheck() == BST_CHECKED;
}

void CXBaseBkPage::Check(int id, bool checked) {
  if (auto* button = dynamic_cast<CButton*>(GetDlgItem(id))) button->SetCheck(checked ? BST_CHECKED : BST_UNCHECKED);
}

void CXBaseBkPage::ShowAlignment(int group, int chart, int box, int field) {
  const int flags = m_sheet->getFlags();
  const bool some = flags & (CBackgroundSheet::kShowAlignment | CBackgroundSheet::kShowFieldAlignment);
  ShowItem(group, some);
  ShowItem(chart, some);
  ShowItem(box, some);
  ShowItem(field, flags & CBackgroundSheet::kShowFieldAlignment);
}

// ---- the gradient page

namespace {

constexpr DWORD kRadio = BS_AUTORADIOBUTTON | WS_TABSTOP;
constexpr int kTwoColours = 0x8000;
constexpr int kStyleIds[] = {1011, 1012, 1013, 1014, 1015, 1017};

constexpr DLGITEMTEMPLATE kGradientItems[] = {
    {EDlgItemKind::Button, 1052, u"Colors", 7, 7, 202, 66, BS_GROUPBOX},
    {EDlgItemKind::Button, CGradientPage::IDC_ONE_COLOR, u"&One Color", 14, 22, 60, 10, kRadio | WS_GROUP},
    {EDlgItemKind::Button, CGradientPage::IDC_TWO_COLORS, u"&Two Colors", 14, 38, 60, 10, kRadio},
    {EDlgItemKind::Text, CGradientPage::IDC_COLOR1_LABEL, u"&Color 1:", 80, 18, 56, 8, 0},
    {EDlgItemKind::Button, CGradientPage::IDC_COLOR1, u"", 80, 28, 56, 14, WS_TABSTOP | WS_GROUP},
    {EDlgItemKind::Text, CGradientPage::IDC_COLOR2_LABEL, u"Colo&r 2:", 145, 18, 56, 8, 0},
    {EDlgItemKind::Button, CGradientPage::IDC_COLOR2, u"", 145, 28, 56, 14, WS_TABSTOP},
    {EDlgItemKind::Text, CGradientPage::IDC_DARK, u"Dark", 80, 52, 20, 8, 0},
    {EDlgItemKind::ScrollBar, CGradientPage::IDC_SHADE, u"", 102, 51, 78, 10, SBS_HORZ | WS_TABSTOP},
    {EDlgItemKind::Text, CGradientPage::IDC_LIGHT, u"Light", 184, 52, 20, 8, 0},
    {EDlgItemKind::Button, 1053, u"Shading styles", 7, 78, 95, 96, BS_GROUPBOX},
    {EDlgItemKind::Button, 1011, u"&Horizontal", 14, 90, 80, 10, kRadio | WS_GROUP},
    {EDlgItemKind::Button, 1012, u"&Vertical", 14, 103, 80, 10, kRadio},
    {EDlgItemKind::Button, 1013, u"Diagonal &up", 14, 116, 80, 10, kRadio},
    {EDlgItemKind::Button, 1014, u"Diagonal &down", 14, 129, 80, 10, kRadio},
    {EDlgItemKind::Button, 1015, u"&From corner", 14, 142, 80, 10, kRadio},
    {EDlgItemKind::Button, 1017, u"F&rom center", 14, 155, 80, 10, kRadio},
    {EDlgItemKind::Button, 1054, u"Variants", 108, 78, 101, 96, BS_GROUPBOX},
    {EDlgItemKind::ListBox, CGradientPage::IDC_VARIANTS, u"", 114, 90, 89, 78, WS_TABSTOP | WS_GROUP},
    {EDlgItemKind::Button, CGradientPage::IDC_ALIGN_GROUP, u"Alignment", 7, 178, 202, 24, BS_GROUPBOX},
    {EDlgItemKind::Button, CGradientPage::IDC_ALIGN_CHART, u"&Align to chart", 14, 188, 60, 10, kRadio | WS_GROUP},
    {EDlgItemKind::Button, CGradientPage::IDC_ALIGN_BOX, u"Align to &box", 80, 188, 60, 10, kRadio},
    {EDlgItemKind::Button, CGradientPage::IDC_ALIGN_FIELD, u"Align to &field", 145, 188, 60, 10, kRadio},
};
constexpr DLGTEMPLATE kGradientTemplate{CGradientPage::IDD, u"Gradient", WS_CHILD, 216, 206, u"MS Shell Dlg", 8,
                                        kGradientItems, std::size(kGradientItems)};

// The changes that can make a background a gradient.
enum { kColoursChange, kStyleChange, kVariantChange, kAlignmentChange };

}  // namespace

BEGIN_MESSAGE_MAP(CGradientPage, CXBaseBkPage)
ON_BN_CLICKED(CGradientPage::IDC_ONE_COLOR, OnColours)
ON_BN_CLICKED(CGradientPage::IDC_TWO_COLORS, OnColours)
ON_CONTROL_RANGE(BN_CLICKED, 1011, 1017, OnShadingRange)
ON_LBN_SELCHANGE(CGradientPage::IDC_VARIANTS, OnVariant)
ON_CONTROL_RANGE(BN_CLICKED, CGradientPage::IDC_ALIGN_BOX, CGradientPage::IDC_ALIGN_CHART, OnAlignmentRange)
ON_MESSAGE(WM_HSCROLL, OnHScroll)
ON_MESSAGE(UM_SELENDOK, OnColourChosen)
END_MESSAGE_MAP()

CGradientPage::CGradientPage(CBackgroundSheet* sheet) : CXBaseBkPage(kGradientTemplate, sheet) {
  // A gradient opens with its own colours, style and variant chosen.
  m_hasChoice = (m_bb->style & 0x3F) == CBackground::STYLE_GRADIENT;
}

COLORREF CGradientPage::ShadeColor(int position, COLORREF colour) {
  position = std::clamp(position, 0, 100);
  const auto shade = [position](int x) {
    const float change = position >= 50 ? float(255 - x) * float(position - 50) / 50.0f
                                        : -float(x) * float(50 - position) / 50.0f;
    return BYTE(std::clamp(int(float(x) + change), 0, 255));
  };
  return RGB(shade(GetRValue(colour)), shade(GetGValue(colour)), shade(GetBValue(colour)));
}

int CGradientPage::ShadePosition(COLORREF second, COLORREF first) {
  second &= 0xFFFFFF;
  first &= 0xFFFFFF;
  if (second == 0) return 0;
  if (second == 0xFFFFFF) return 100;
  if (second == first) return 50;
  const int pairs[3][2] = {{GetRValue(second), GetRValue(first)},
                           {GetGValue(second), GetGValue(first)},
                           {GetBValue(second), GetBValue(first)}};
  for (const auto& [x2, x1] : pairs) {
    if (x2 == x1) continue;
    // x1 is below 255 when x2 lies above it and above 0 when x2 lies below it: no division by 0.
    if (x2 > x1) return 50 + int(50.0 * (x2 - x1) / (255 - x1));
    return 50 - int(50.0 * (x1 - x2) / x1);
  }
  return 50;
}

CScrollBar* CGradientPage::Bar() const { return dynamic_cast<CScrollBar*>(GetDlgItem(IDC_SHADE)); }

BOOL CGradientPage::OnInitDialog() {
  CXBaseBkPage::OnInitDialog();
  m_color1.SubclassDlgItem(IDC_COLOR1, this);
  m_color2.SubclassDlgItem(IDC_COLOR2, this);
  m_color1.SetDefaultText(u"");
  m_color2.SetDefaultText(u"");
  m_variants.SubclassDlgItem(IDC_VARIANTS, this);
  m_variants.SetMode(-1);
  if ((m_bb->style & 0x3F) == CBackground::STYLE_GRADIENT) {
    m_variants.SetMode(2);
  } else {
    m_variants.SetColors(m_bb->color, RGB(0, 0, 0), 0, 0, false);
    m_bb->gradColor2 = 0;
    m_bb->gradStyle = 0;
    SetVariants(false);
    for (int id : {IDC_COLOR1_LABEL, IDC_COLOR1, IDC_COLOR2_LABEL, IDC_COLOR2, IDC_DARK, IDC_SHADE, IDC_LIGHT})
      ShowItem(id, false);
    for (int id : {IDC_ONE_COLOR, IDC_TWO_COLORS}) Check(id, false);
    for (int id : kStyleIds) Check(id, false);
    m_colorsMode = m_styleIndex = m_variant = -1;
  }
  ShowAlignment(IDC_ALIGN_GROUP, IDC_ALIGN_CHART, IDC_ALIGN_BOX, IDC_ALIGN_FIELD);
  // The variants and the groups grow with the page; the colour row keeps its size.
  Layout().AddItem(1052, 0, 0, 1, 0);
  Layout().AddItem(1053, 0, 0, 0.5, 1);
  for (int id : kStyleIds) Layout().AddItem(id, 0, 0, 0, 0);
  Layout().AddItem(1054, 0.5, 0, 1, 1);
  Layout().AddItem(IDC_VARIANTS, 0.5, 0, 1, 1);
  for (int id : {IDC_ALIGN_GROUP, IDC_ALIGN_CHART, IDC_ALIGN_BOX, IDC_ALIGN_FIELD}) Layout().AddItem(id, 0, 1, 0, 1);
  Layout().AddItem(IDC_ALIGN_GROUP, 0, 1, 1, 1);
  m_initialised = true;
  return TRUE;
}

void CGradientPage::initPageControls() {
  m_variants.UpdateItemSize();
  SetVariants(false);
  if (CScrollBar* bar = Bar()) {
    bar->EnableWindow(TRUE);
    bar->SetScrollRange(0, 100);
  }
}

void CGradientPage::SetVariants(bool redraw) {
  const bool quiet = std::exchange(m_quiet, true);
  // The style from the centre has two variants, every other style four.
  m_variants.SetVariantCount(StyleIndex() == 5 ? 1 : 3, redraw);
  m_quiet = quiet;
}

void CGradientPage::ReadRadios() {
  m_colorsMode = Checked(IDC_TWO_COLORS) ? 1 : Checked(IDC_ONE_COLOR) ? 0 : -1;
  m_styleIndex = -1;
  for (int i = 0; i < int(std::size(kStyleIds)); ++i)
    if (Checked(kStyleIds[i])) m_styleIndex = i;
  if (Checked(IDC_ALIGN_FIELD)) *m_alignment = 2;
  else if (Checked(IDC_ALIGN_BOX)) *m_alignment = 1;
  else if (Checked(IDC_ALIGN_CHART)) *m_alignment = 0;
  m_variant = m_variants.GetCurSel();
}

void CGradientPage::DoDataExchange(CDataExchange* dx) {
  if ((m_bb->style & 0x3F) != CBackground::STYLE_GRADIENT) return;
  DDX_ColorPicker(dx, IDC_COLOR1, m_bb->color);
  DDX_ColorPicker(dx, IDC_COLOR2, m_bb->gradColor2);
  if (dx->m_bSaveAndValidate) {
    ReadRadios();
    return;
  }
  Check(IDC_ONE_COLOR, m_colorsMode == 0);
  Check(IDC_TWO_COLORS, m_colorsMode == 1);
  for (int i = 0; i < int(std::size(kStyleIds)); ++i) Check(kStyleIds[i], m_styleIndex == i);
  Check(IDC_ALIGN_CHART, *m_alignment == 0);
  Check(IDC_ALIGN_BOX, *m_alignment == 1);
  Check(IDC_ALIGN_FIELD, *m_alignment == 2);
  if (m_variant >= 0 && m_variant < m_variants.GetCount()) {
    const bool quiet = std::exchange(m_quiet, true);
    m_variants.SetCurSel(m_variant);
    m_quiet = quiet;
  }
}

void CGradientPage::BecomeGradient(int change) {
  if ((m_bb->style & 0x3F) == CBackground::STYLE_GRADIENT) return;
  m_bb->style = CBackground::STYLE_GRADIENT;
  // A background without a colour shades from white, as a new gradient does.
  if (m_bb->color == CBackground::kNoColor) m_bb->color = CBackground::kWhite;
  if (change != kColoursChange) m_colorsMode = 0;
  if (change != kStyleChange) m_styleIndex = 0;
  if (change != kVariantChange) m_variant = 0;
  if (change != kStyleChange) m_bb->gradColor2 = ShadeColor(0, m_bb->color);
  m_bb->gradType = m_colorsMode == 1 ? kTwoColours : 0;
  m_bb->gradStyle = std::max(m_styleIndex, 0) << 8;
  m_bb->gradVar = uint8_t(std::max(m_variant, 0));
  m_variants.SetMode(2);
  SetVariants(false);
  UpdateControls();
  if (change == kColoursChange || change == kStyleChange) AlignmentToBackground();
}

void CGradientPage::UpdateControls() {
  if ((m_bb->style & 0x3F) != CBackground::STYLE_GRADIENT) return;
  const bool two = m_bb->gradType & kTwoColours;
  if (!two) {
    const int position = ShadePosition(m_bb->gradColor2, m_bb->color);
    if (CScrollBar* bar = Bar()) bar->SetScrollPos(position);
    m_bb->gradColor2 = ShadeColor(position, m_bb->color);
  }
  for (int id : {IDC_DARK, IDC_SHADE, IDC_LIGHT}) ShowItem(id, !two);
  for (int id : {IDC_COLOR2_LABEL, IDC_COLOR2}) ShowItem(id, two);
  for (int id : {IDC_COLOR1_LABEL, IDC_COLOR1}) ShowItem(id, true);
  UpdateData(FALSE);
}

void CGradientPage::takeOverBackground() {
  m_bb->style = CBackground::STYLE_GRADIENT;
  m_colorsMode = (m_bb->gradType & kTwoColours) ? 1 : 0;
  m_styleIndex = std::min(StyleIndex(), 5);
  m_variant = m_bb->gradVar;
  AlignmentFromBackground();
  UpdateControls();
}

void CGradientPage::updatePageSample() {
  if ((m_bb->style & 0x3F) == CBackground::STYLE_GRADIENT) {
    m_sheet->updateSample();
    m_variants.SetColors(m_bb->color, m_bb->gradColor2, m_bb->gradStyle, m_bb->gradType, true);
  } else {
    m_variants.SetColors(m_bb->color, RGB(0, 0, 0), 0, 0, true);
  }
}

void CGradientPage::OnColours() {
  m_hasChoice = true;
  UpdateData(TRUE);
  ReadRadios();
  BecomeGradient(kColoursChange);
  m_bb->gradType = m_colorsMode == 1 ? kTwoColours : 0;
  takeOverBackground();
  updatePageSample();
}

void CGradientPage::OnShadingRange(UINT) {
  m_hasChoice = true;
  UpdateData(TRUE);
  ReadRadios();
  BecomeGradient(kStyleChange);
  if (m_styleIndex >= 0) m_bb->gradStyle = m_styleIndex << 8;
  SetVariants(true);
  m_variant = m_variants.GetCurSel();
  if (m_variant >= 0) m_bb->gradVar = uint8_t(m_variant);
  updatePageSample();
}

void CGradientPage::OnVariant() {
  if (!m_initialised || m_quiet || m_variants.GetCurSel() < 0) return;
  m_hasChoice = true;
  UpdateData(TRUE);
  ReadRadios();
  BecomeGradient(kVariantChange);
  m_variant = m_variants.GetCurSel();
  if (m_variant >= 0) m_bb->gradVar = uint8_t(m_variant);
  updatePageSample();
}

void CGradientPage::OnAlignmentRange(UINT) {
  m_hasChoice = true;
  UpdateData(TRUE);
  ReadRadios();
  BecomeGradient(kAlignmentChange);
  AlignmentToBackground();
  updatePageSample();
}

LRESULT CGradientPage::OnHScroll(WPARAM wParam, LPARAM) {
  CScrollBar* bar = Bar();
  if (!bar) return 0;
  int position = bar->GetScrollPos();
  switch (LOWORD(wParam)) {
    case 0: position -= 1; break;
    case 1: position += 1; break;
    case 2: position -= 10; break;
    case 3: position += 10; break;
    case 4:
    case 5: position = HIWORD(wParam); break;
    default: return 0;
  }
  position = std::clamp(position, 0, 100);
  bar->SetScrollPos(position);
  m_bb->gradColor2 = ShadeColor(position, m_bb->color);
  UpdateData(FALSE);
  updatePageSample();
  return 0;
}

LRESULT CGradientPage::OnColourChosen(WPARAM, LPARAM) {
  m_hasChoice = true;
  UpdateData(TRUE);
  updatePageSample();
  return 0;
}

BOOL CGradientPage::OnKillActive() {
  if (!m_initialised) return TRUE;
  UpdateData(TRUE);
  if ((m_bb->style & 0x3F) == CBackground::STYLE_GRADIENT) {
    if (m_colorsMode >= 0) m_bb->gradType = m_colorsMode == 1 ? kTwoColours : 0;
    if (m_styleIndex >= 0) m_bb->gradStyle = m_styleIndex << 8;
    if (m_variant >= 0) m_bb->gradVar = uint8_t(m_variant);
    AlignmentToBackground();
  }
  return TRUE;
}
