#include "sheets/CXBaseShdwPage.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string_view>
#include <utility>
#include <string>

#include "VLZtxx/records/CLineStyle.h"
#include "Widgetry/ColorPicker.h"
#include "Widgetry/FormatPickers.h"
#include "ZTChart/elements/chart/ChartDrawing.h"
#include "ZTChart/elements/styles/CZTBoxStyle.h"
#include "ZTViewCtrl/CommonFunctions.h"
#include "platform/SysColors.h"
#include "platform/gdi/CDC.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DialogTemplate.h"
#include "sheets/CXBoxFmtPg.h"

namespace {

constexpr UINT IDS_SAMPLE_TEXT = 4014, IDS_NOT_FOR_TEXT = 4289, IDS_NOT_FOR_LINE = 4290;
constexpr UINT UM_ATTACH_SPINS = 0x906, UM_REDRAW_CONTROLS = 0x907;
constexpr DWORD kShadowPicker = BS_OWNERDRAW | WS_TABSTOP, kOffsetEdit = ES_NUMBER | WS_TABSTOP;

using S = CXBaseShdwPage;
constexpr DLGITEMTEMPLATE kShadowItems[] = {
    {EDlgItemKind::Text, 4078, u"Shad&ow Style:", 7, 10, 70, 8, 0},
    {EDlgItemKind::Button, S::IDC_STYLE, u"Shadow Style", 79, 7, 162, 14, kShadowPicker},
    {EDlgItemKind::Text, 4324, u"&Direction:", 7, 32, 70, 8, 0},
    {EDlgItemKind::Button, S::IDC_DIRECTION, u"Shadow Direction", 79, 29, 162, 14, kShadowPicker},
    {EDlgItemKind::Text, 4079, u"Shadow &Color:", 7, 54, 70, 8, 0},
    {EDlgItemKind::Button, S::IDC_SHADOW_COLOR, u"Shadow Color", 79, 51, 162, 14, kShadowPicker},
    {EDlgItemKind::Text, 4080, u"&Highlight Color:", 7, 76, 70, 8, 0},
    {EDlgItemKind::Button, S::IDC_HILITE_COLOR, u"Highlight Color", 79, 73, 162, 14, kShadowPicker},
    {EDlgItemKind::Button, 4085, u"Ho&rizontal Offset [pt]:", 7, 96, 115, 32, BS_GROUPBOX},
    {EDlgItemKind::Edit, S::IDC_HORIZONTAL, u"", 17, 109, 50, 12, kOffsetEdit},
    {EDlgItemKind::UpDown, S::IDC_HORIZONTAL_SPIN, u"", 67, 109, 10, 12, 0},
    {EDlgItemKind::Button, 4087, u"&Vertical Offset [pt]:", 126, 96, 115, 32, BS_GROUPBOX},
    {EDlgItemKind::Edit, S::IDC_VERTICAL, u"", 136, 109, 50, 12, kOffsetEdit},
    {EDlgItemKind::UpDown, S::IDC_VERTICAL_SPIN, u"", 186, 109, 10, 12, 0},
    {EDlgItemKind::Button, S::IDC_WIDTH_MARK, u"Add me to control page width", 260, 0, 1, 1, BS_GROUPBOX},
};
constexpr DLGTEMPLATE kBoxTemplate = {S::IDD, u"Box Shadow", WS_CHILD | DS_CONTROL, 267, 140, u"MS Shell Dlg", 8,
                                      kShadowItems, std::size(kShadowItems)};
constexpr DLGTEMPLATE kTextTemplate = {S::IDD, u"Font Shadow", WS_CHILD | DS_CONTROL, 267, 140, u"MS Shell Dlg", 8,
                                       kShadowItems, std::size(kShadowItems)};

// The styles a line or a text can take; the others are for boxes and pictures only. A style the
// selection does not share is not written, so it fits.
bool FitsLinesAndTexts(const CShadowStyle& shadow) {
  if (!(shadow.members & CShadowStyle::M_STYLE)) return true;
  const int style = shadow.style;
  return style == SHADOW_NONE || style == SHADOW_DROP || style == SHADOW_CONTINUOUS_DROP || style == SHADOW_RAISED ||
         style == SHADOW_SUNKEN;
}

CShadowStyle* Shadow(XProperty* property) { return dynamic_cast<CShadowStyle*>(property); }

CString Loaded(UINT id) {
  CString text;
  AfxLoadString(id, text);
  return text;
}

// The edit's whole number; 0 for an empty or broken text.
int EditNumber(CWnd* edit) {
  try {
    return std::stoi(ToUtf8(std::u16string_view(edit->GetWindowText().GetString())));
  } catch (const std::exception&) {
    return 0;
  }
}

int OffsetPoints(double inches) { return int(std::lround(std::fabs(inches) * 72)); }

}  // namespace

BEGIN_MESSAGE_MAP(CXBaseShdwPage, CXBasePropPage)
ON_MESSAGE(UM_SELENDOK, OnPickerChanged)
ON_EN_CHANGE(CXBaseShdwPage::IDC_HORIZONTAL, OnHorizontalChanged)
ON_EN_CHANGE(CXBaseShdwPage::IDC_VERTICAL, OnVerticalChanged)
ON_CONTROL(EN_KILLFOCUS, CXBaseShdwPage::IDC_HORIZONTAL, OnHorizontalLeft)
ON_CONTROL(EN_KILLFOCUS, CXBaseShdwPage::IDC_VERTICAL, OnVerticalLeft)
ON_NOTIFY_RANGE(UDN_DELTAPOS, CXBaseShdwPage::IDC_HORIZONTAL_SPIN, CXBaseShdwPage::IDC_VERTICAL_SPIN, OnSpin)
ON_MESSAGE(UM_REDRAW_CONTROLS, OnRedrawControls)
END_MESSAGE_MAP()

CXBaseShdwPage::CXBaseShdwPage(bool textVariant)
    : CXBasePropPage(textVariant ? kTextTemplate : kBoxTemplate),
      m_style(std::make_unique<CXBoxShadowPicker>(5)),
      m_direction(std::make_unique<CXShdwDirPicker>()),
      m_shadowColor(std::make_unique<CColorPicker>()),
      m_hiliteColor(std::make_unique<CColorPicker>()),
      m_undefinedColor(GetSysColor(COLOR_BTNFACE)),
      m_textVariant(textVariant) {}

CXBaseShdwPage::~CXBaseShdwPage() = default;

CXBaseShdwPage::ShadowProp CXBaseShdwPage::keep(vlx::XObj* object, EXProperty kind) {
  auto* property = dynamic_cast<XProperty*>(object);
  if (!property || property->GetPropId() != kind || !Shadow(property)) return {};
  return ShadowProp(property);
}

void CXBaseShdwPage::setBoxShadow(vlx::XObj* object) { m_box = keep(object, XP_BOX_SHADOW); }
void CXBaseShdwPage::setLineShadow(vlx::XObj* object) { m_line = keep(object, XP_LINE_SHADOW); }

void CXBaseShdwPage::setTextShadow(vlx::XObj* object) {
  m_text = keep(object, XP_TEXT_SHADOW);
  if (!m_text) return;
  m_work = *Shadow(m_text.get());
  if (!GetSafeHwnd()) return;
  UpdateData(FALSE);
  enableShadowControls(m_allLinked, false);
}

void CXBaseShdwPage::setImageShadow(vlx::XObj* object) {
  m_image = keep(object, XP_IMAGE_SHADOW);
  if (m_image) m_work = *Shadow(m_image.get());
}

void CXBaseShdwPage::setLabelShadow(vlx::XObj* object) {
  m_label = keep(object, XP_LABEL_SHADOW);
  if (m_label) m_work = *Shadow(m_label.get());
}

void CXBaseShdwPage::finishShadows() {
  const ShadowProp* kept[] = {std::addressof(m_text), std::addressof(m_line), std::addressof(m_box),
                              std::addressof(m_image), std::addressof(m_label)};
  for (const ShadowProp* shadow : kept)
    if (*shadow) m_work = *Shadow(shadow->get());
  for (const ShadowProp* shadow : kept) {
    if (!*shadow) continue;
    const CShadowStyle& other = *Shadow(shadow->get());
    auto differs = [&](LONG bit, auto member, auto undefined) {
      if (m_work.*member == other.*member) return;
      m_work.members &= ~bit;
      m_work.*member = undefined;
    };
    differs(CShadowStyle::M_STYLE, &CShadowStyle::style, SHADOW_NONE);
    differs(CShadowStyle::M_DIRECTION, &CShadowStyle::direction, EShadowDir(-1));
    differs(CShadowStyle::M_SHADOW_COLOR, &CShadowStyle::shadowColor, m_undefinedColor);
    differs(CShadowStyle::M_HILITE_COLOR, &CShadowStyle::hiliteColor, m_undefinedColor);
    differs(CShadowStyle::M_OFFSET_VERTICAL, &CShadowStyle::offsetVertical, 0.0);
    differs(CShadowStyle::M_OFFSET_HORIZONTAL, &CShadowStyle::offsetHorizontal, 0.0);
  }
}

int CXBaseShdwPage::shownKind() const {
  if (m_box) return XP_BOX_SHADOW;
  if (m_line) return XP_LINE_SHADOW;
  if (m_text || m_label) return XP_TEXT_SHADOW;
  return XP_BOX_SHADOW;
}

XProperty* CXBaseShdwPage::referenceShadow() const {
  for (XProperty* shadow : {m_box.get(), m_line.get(), m_text.get(), m_image.get(), m_label.get()})
    if (shadow) return shadow;
  return nullptr;
}

EXProperty CXBaseShdwPage::keptKind() const {
  XProperty* reference = referenceShadow();
  return reference ? reference->GetPropId() : XP_IMAGE_SHADOW;
}

void CXBaseShdwPage::enableShadowControls(bool allLinked, bool update) {
  m_allLinked = allLinked;
  if (!GetSafeHwnd()) return;
  XProperty* reference = referenceShadow();
  const LONG offered = reference ? reference->AllMembers : 0;
  const bool styled = (m_work.members & CShadowStyle::M_STYLE) == 0 || m_work.style != SHADOW_NONE;
  const bool highlighted = m_work.style >= SHADOW_RAISED_LINE && m_work.style <= SHADOW_SUNKEN;
  struct {
    CWnd* control;
    LONG bit;
    bool byStyle;
  } const controls[] = {
      {m_style.get(), CShadowStyle::M_STYLE, true},
      {m_direction.get(), CShadowStyle::M_DIRECTION, styled},
      {m_shadowColor.get(), CShadowStyle::M_SHADOW_COLOR, styled},
      {m_hiliteColor.get(), CShadowStyle::M_HILITE_COLOR, styled && highlighted},
      {GetDlgItem(IDC_HORIZONTAL), CShadowStyle::M_OFFSET_HORIZONTAL, styled},
      {GetDlgItem(IDC_VERTICAL), CShadowStyle::M_OFFSET_VERTICAL, styled},
  };
  for (const auto& entry : controls)
    if (entry.control) entry.control->EnableWindow((offered & entry.bit) && !allLinked && entry.byStyle);
  for (int spin : {int(IDC_HORIZONTAL_SPIN), int(IDC_VERTICAL_SPIN)})
    if (CWnd* item = GetDlgItem(spin)) item->Invalidate();
  if (update) UpdateData(TRUE);
}

BOOL CXBaseShdwPage::OnInitDialog() {
  m_style->SubclassDlgItem(IDC_STYLE, this);
  m_direction->SubclassDlgItem(IDC_DIRECTION, this);
  m_shadowColor->SubclassDlgItem(IDC_SHADOW_COLOR, this);
  m_hiliteColor->SubclassDlgItem(IDC_HILITE_COLOR, this);
  GetDlgItem(IDC_WIDTH_MARK)->ShowWindow(SW_HIDE);
  m_style->SetShadowType(shownKind());
  CXBasePropPage::OnInitDialog();
  enableShadowControls(m_allLinked, false);
  emptyUnsetOffsets();
  for (CXBasePicker* picker : std::initializer_list<CXBasePicker*>{m_style.get(), m_direction.get(),
                                                                   m_shadowColor.get(), m_hiliteColor.get()})
    picker->setDrawExtendedText(this);
  m_initialised = true;
  return TRUE;
}

void CXBaseShdwPage::setOffsetText(int id, double inches, LONG bit) {
  CWnd* edit = GetDlgItem(id);
  if (!edit) return;
  const CString text = (m_work.members & bit) ? FromUtf8(std::to_string(OffsetPoints(inches))) : CString();
  if (edit->GetWindowText() != text) edit->SetWindowText(text);
}

void CXBaseShdwPage::emptyUnsetOffsets() {
  const bool initialised = std::exchange(m_initialised, false);
  if (!(m_work.members & CShadowStyle::M_OFFSET_HORIZONTAL)) GetDlgItem(IDC_HORIZONTAL)->SetWindowText(u"");
  if (!(m_work.members & CShadowStyle::M_OFFSET_VERTICAL)) GetDlgItem(IDC_VERTICAL)->SetWindowText(u"");
  m_initialised = initialised;
}

void CXBaseShdwPage::DoDataExchange(CDataExchange* dx) {
  if (!(m_work.members & CShadowStyle::M_STYLE)) m_work.style = EShadowStyle(-1);
  if (!(m_work.members & CShadowStyle::M_DIRECTION)) m_work.direction = EShadowDir(-1);
  if (!(m_work.members & CShadowStyle::M_SHADOW_COLOR)) m_work.shadowColor = m_undefinedColor;
  if (!(m_work.members & CShadowStyle::M_HILITE_COLOR)) m_work.hiliteColor = m_undefinedColor;
  int style = m_work.style, direction = m_work.direction;
  DDX_BoxShadow(dx, IDC_STYLE, style);
  DDX_ShdwDir(dx, IDC_DIRECTION, direction);
  DDX_ColorPicker(dx, IDC_SHADOW_COLOR, m_work.shadowColor);
  DDX_ColorPicker(dx, IDC_HILITE_COLOR, m_work.hiliteColor);
  m_work.style = EShadowStyle(style);
  m_work.direction = EShadowDir(direction);
  if (!dx->m_bSaveAndValidate) {
    const bool initialised = std::exchange(m_initialised, false);
    setOffsetText(IDC_HORIZONTAL, m_work.offsetHorizontal, CShadowStyle::M_OFFSET_HORIZONTAL);
    setOffsetText(IDC_VERTICAL, m_work.offsetVertical, CShadowStyle::M_OFFSET_VERTICAL);
    m_initialised = initialised;
  }
  if (m_owner) m_owner->invalidatePreview();
}

LRESULT CXBaseShdwPage::OnPickerChanged(WPARAM, LPARAM id) {
  constexpr std::pair<int, LONG> kBits[] = {{IDC_STYLE, CShadowStyle::M_STYLE},
                                            {IDC_DIRECTION, CShadowStyle::M_DIRECTION},
                                            {IDC_SHADOW_COLOR, CShadowStyle::M_SHADOW_COLOR},
                                            {IDC_HILITE_COLOR, CShadowStyle::M_HILITE_COLOR}};
  UpdateData(TRUE);
  const auto changed = std::find_if(std::begin(kBits), std::end(kBits), [&](auto& entry) { return entry.first == id; });
  if (changed != std::end(kBits)) {
    m_work.members |= changed->second;
    if (CXBasePicker* picker = CXBasePicker::FromDlgItem(this, changed->first)) picker->SetFocus();
  }
  setDirty(true);
  enableShadowControls(m_allLinked, true);
  if (m_owner) m_owner->invalidatePreview();
  return 0;
}

void CXBaseShdwPage::offsetEdited(int id) {
  if (!m_initialised) return;
  int value = EditNumber(GetDlgItem(id));
  const bool horizontal = id == IDC_HORIZONTAL;
  if (value > kMaxOffset) {
    value = kMaxOffset;
    (horizontal ? m_horizontalOver : m_verticalOver) = true;
  }
  m_work.members |= horizontal ? CShadowStyle::M_OFFSET_HORIZONTAL : CShadowStyle::M_OFFSET_VERTICAL;
  (horizontal ? m_work.offsetHorizontal : m_work.offsetVertical) = value / 72.0;
  setDirty(true);
  if (m_owner) m_owner->invalidatePreview();
}

void CXBaseShdwPage::offsetLeft(int id) {
  bool& over = id == IDC_HORIZONTAL ? m_horizontalOver : m_verticalOver;
  CWnd* edit = GetDlgItem(id);
  if (over) {
    over = false;
    edit->SetWindowText(FromUtf8(std::to_string(kMaxOffset)));
  }
  CString text = edit->GetWindowText();
  if (text.Replace(u"\u00A0", u"") > 0) edit->SetWindowText(text);
  if (m_owner) m_owner->invalidatePreview();
}

void CXBaseShdwPage::OnSpin(UINT id, NMHDR* header, LRESULT* result) {
  *result = 0;
  const int edit = id == IDC_HORIZONTAL_SPIN ? IDC_HORIZONTAL : IDC_VERTICAL;
  CWnd* item = GetDlgItem(edit);
  if (!item || !item->IsWindowEnabled()) return;
  int value = EditNumber(item);
  // The arrows step upwards: the up arrow asks for -1.
  value = std::clamp(value - reinterpret_cast<NMUPDOWN*>(header)->iDelta, 0, kMaxOffset);
  item->SetWindowText(FromUtf8(std::to_string(value)));
}

LRESULT CXBaseShdwPage::OnRedrawControls(WPARAM, LPARAM) {
  for (int id : {int(IDC_STYLE), int(IDC_DIRECTION), int(IDC_SHADOW_COLOR), int(IDC_HILITE_COLOR)})
    if (CXBasePicker* picker = CXBasePicker::FromDlgItem(this, id)) picker->Invalidate();
  for (int id : {int(IDC_HORIZONTAL), int(IDC_VERTICAL)})
    if (CWnd* edit = GetDlgItem(id)) edit->Invalidate();
  return 0;
}

bool CXBaseShdwPage::drawExtendedText(CXBasePicker*, CDC* dc, const CRect& content) {
  if (!m_allLinked) return false;
  DrawLinkedText(dc, content);
  return true;
}

void CXBaseShdwPage::drawSample(CDC* dc, const CRect& rect) {
  constexpr LONG kDrawn = CShadowStyle::M_STYLE | CShadowStyle::M_DIRECTION;
  if (!dc || !m_owner || (m_work.members & kDrawn) != kDrawn) return;
  CRect inner = rect;
  inner.DeflateRect(2, 2);
  CShadowStyle shadow = m_work;
  CShadowStyle* drawn = m_work.style != SHADOW_NONE ? &shadow : nullptr;
  const int kind = shownKind();
  if (kind == XP_BOX_SHADOW) {
    if (m_box) {
      CZTBoxStyle::DrawPreview(dc, inner, m_owner->getSampleBox(), drawn);
      return;
    }
    inner.DeflateRect(10, 10);
    const bool pictureShadow = m_image && (m_image->AllMembers & CShadowStyle::M_STYLE);
    CZTBoxStyle::DrawPreview(dc, inner, m_owner->getSamplePicture(), m_owner->getPreviewPicture(),
                             pictureShadow ? drawn : nullptr);
    return;
  }
  if (!FitsLinesAndTexts(m_work)) {
    const CString warning = Loaded(kind == XP_TEXT_SHADOW ? IDS_NOT_FOR_TEXT : IDS_NOT_FOR_LINE);
    CChartDrawing::DrawTextGdiplus(dc, nullptr, warning, inner, m_owner->getSampleText(), nullptr, true, -1, false,
                                   false);
    return;
  }
  if (kind == XP_TEXT_SHADOW) {
    CChartDrawing::DrawTextGdiplus(dc, nullptr, Loaded(IDS_SAMPLE_TEXT), inner, m_owner->getSampleText(), drawn, true,
                                   -1, false, false);
    return;
  }
  const double middle = (inner.top + inner.bottom) / 2.0;
  CDPoint start(inner.left + 4, middle), end(inner.right - 4, middle);
  CChartDrawing::DrawLineGdiplus(dc, nullptr, start, end, m_owner->getSampleLine(), drawn, false);
}

void CXBaseShdwPage::clearFormat() {
  setDirty(true);
  if (GetSafeHwnd()) {
    const bool initialised = std::exchange(m_initialised, false);
    GetDlgItem(IDC_HORIZONTAL)->SetWindowText(u"");
    GetDlgItem(IDC_VERTICAL)->SetWindowText(u"");
    m_initialised = initialised;
  }
  m_work.members = 0;
  if (!GetSafeHwnd()) return;
  UpdateData(FALSE);
  Invalidate();
}

void CXBaseShdwPage::useSelection(XProperty* property) {
  CShadowStyle* shadow = Shadow(property);
  if (!shadow) return;
  setDirty(true);
  m_work = *shadow;
  if (m_box) m_box->CopyFrom(*property);
  if (!GetSafeHwnd()) return;
  emptyUnsetOffsets();
  enableShadowControls(false, false);
  UpdateData(FALSE);
  PostMessage(UM_REDRAW_CONTROLS, 0, 0);
  Invalidate();
}

bool CXBaseShdwPage::doApply() {
  if (!isDirty()) return false;
  for (XProperty* shadow : {m_box.get(), m_image.get(), m_label.get()})
    if (shadow) *Shadow(shadow) = m_work;
  // A style that only boxes take leaves lines and texts as they were.
  if (FitsLinesAndTexts(m_work))
    for (XProperty* shadow : {m_line.get(), m_text.get()})
      if (shadow) *Shadow(shadow) = m_work;
  if (m_owner) m_owner->setAppliedOnce();
  return true;
}

bool CXBaseShdwPage::fillApplyList(CStdPropList* list) {
  for (XProperty* shadow : {m_box.get(), m_line.get(), m_text.get(), m_image.get(), m_label.get()})
    if (shadow) list->AddCopy(shadow);
  return true;
}
