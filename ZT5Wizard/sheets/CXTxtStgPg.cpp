#include "sheets/CXTxtStgPg.h"

#include <QAbstractButton>
#include <iterator>
#include <string>

#include "Widgetry/ColorPicker.h"
#include "ZTChart/elements/chart/ChartDrawing.h"
#include "ZTChart/text/FontEnumerator.h"
#include "ZTViewCtrl/CommonFunctions.h"
#include "ZTViewCtrl/XBasePicker.h"
#include "platform/SysColors.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/MessageBox.h"
#include "sheets/CXPropPreviewUpdator.h"

namespace {

using F = CXTxtStgPg;
constexpr DLGITEMTEMPLATE kFontItems[] = {
    {EDlgItemKind::Text, -1, u"F&ont:", 7, 7, 110, 8, 0},
    {EDlgItemKind::ComboBox, F::IDC_FACE, u"", 7, 17, 110, 120, CBS_DROPDOWN | WS_VSCROLL | WS_TABSTOP},
    {EDlgItemKind::Text, -1, u"Font St&yle:", 124, 7, 60, 8, 0},
    {EDlgItemKind::ComboBox, F::IDC_STYLE, u"", 124, 17, 60, 80, CBS_DROPDOWN | WS_VSCROLL | WS_TABSTOP},
    {EDlgItemKind::Text, -1, u"Si&ze:", 191, 7, 36, 8, 0},
    {EDlgItemKind::ComboBox, F::IDC_SIZE, u"", 191, 17, 36, 100, CBS_DROPDOWN | WS_VSCROLL | WS_TABSTOP},
    {EDlgItemKind::Text, -1, u"Font &Color: ", 7, 40, 60, 8, 0},
    {EDlgItemKind::Button, F::IDC_COLOR, u"", 7, 50, 60, 14, WS_TABSTOP},
    {EDlgItemKind::Button, F::IDC_UNDERLINE, u"&Underline", 80, 52, 70, 10, BS_3STATE | WS_TABSTOP},
    {EDlgItemKind::Button, F::IDC_STRIKE_OUT, u"Stri&ke-Out", 155, 52, 70, 10, BS_3STATE | WS_TABSTOP},
    {EDlgItemKind::Button, F::IDC_WIDTH_MARK, u"", 227, 0, 1, 1, BS_PUSHBUTTON},
};
constexpr DLGTEMPLATE kFontTemplate = {F::IDD, u"Font", WS_CHILD | DS_CONTROL, 234, 120, u"MS Shell Dlg", 8,
                                       kFontItems, std::size(kFontItems)};

using A = CXAlgnPg;
constexpr DLGITEMTEMPLATE kAlignItems[] = {
    {EDlgItemKind::Button, A::IDC_HORIZONTAL, u"&Horizontal Alignment:", 7, 7, 105, 40, BS_GROUPBOX},
    {EDlgItemKind::Button, A::IDC_LEFT, u"Left", 13, 22, 30, 14, BS_RADIOBUTTON | WS_TABSTOP},
    {EDlgItemKind::Button, A::IDC_CENTRE, u"Center", 45, 22, 34, 14, BS_RADIOBUTTON | WS_TABSTOP},
    {EDlgItemKind::Button, A::IDC_RIGHT, u"Right", 81, 22, 30, 14, BS_RADIOBUTTON | WS_TABSTOP},
    {EDlgItemKind::Button, A::IDC_VERTICAL, u"&Vertical Alignment:", 120, 7, 105, 40, BS_GROUPBOX},
    {EDlgItemKind::Button, A::IDC_TOP, u"Top", 126, 22, 30, 14, BS_RADIOBUTTON | WS_TABSTOP},
    {EDlgItemKind::Button, A::IDC_MIDDLE, u"Middle", 158, 22, 34, 14, BS_RADIOBUTTON | WS_TABSTOP},
    {EDlgItemKind::Button, A::IDC_BOTTOM, u"Bottom", 194, 22, 30, 14, BS_RADIOBUTTON | WS_TABSTOP},
    {EDlgItemKind::Button, A::IDC_WORD_WRAP, u"&Word Wrap", 7, 56, 70, 10, BS_3STATE | WS_TABSTOP},
    {EDlgItemKind::Text, -1, u"&Limit:", 90, 57, 25, 8, 0},
    {EDlgItemKind::ComboBox, A::IDC_LIMIT, u"", 118, 55, 60, 60, CBS_DROPDOWNLIST | WS_TABSTOP},
    {EDlgItemKind::Button, A::IDC_WIDTH_MARK, u"", 227, 0, 1, 1, BS_PUSHBUTTON},
};
constexpr DLGTEMPLATE kAlignTemplate = {A::IDD, u"Alignment", WS_CHILD | DS_CONTROL, 234, 120, u"MS Shell Dlg", 8,
                                        kAlignItems, std::size(kAlignItems)};

constexpr const char16_t* kStyles[] = {u"Normal", u"Italic", u"Bold", u"Bold Italic"};
constexpr const char16_t* kSizes[] = {u"8",  u"9",  u"10", u"11", u"12", u"14", u"16", u"18",
                                      u"20", u"22", u"24", u"28", u"36", u"48", u"56", u"72"};
constexpr const char16_t* kLimits[] = {u"None", u"2 Lines", u"3 Lines", u"4 Lines"};
constexpr LONG kSampleFields = CTextStyle::M_FACE_NAME | CTextStyle::M_HEIGHT | CTextStyle::M_WEIGHT |
                               CTextStyle::M_ITALIC | CTextStyle::M_COLOR;
constexpr LONG kStyleFields = CTextStyle::M_WEIGHT | CTextStyle::M_ITALIC;
constexpr BYTE kHorizontalMask = 0x06, kVerticalMask = 0x18;

CComboBox Combo(const CWnd* page, int id) { return CComboBox(page->GetDlgItem(id)->GetSafeHwnd()); }
CButton Button(const CWnd* page, int id) { return CButton(page->GetDlgItem(id)->GetSafeHwnd()); }
void Enable(CWnd* page, int id, bool enable) {
  if (CWnd* item = page->GetDlgItem(id)) item->EnableWindow(enable);
}

}  // namespace

// ---- CXTxtStgPg ----

BEGIN_MESSAGE_MAP(CXTxtStgPg, CXBasePropPage)
ON_CBN_SELCHANGE(CXTxtStgPg::IDC_FACE, OnFaceSelected)
ON_CBN_SELCHANGE(CXTxtStgPg::IDC_STYLE, OnStyleSelected)
ON_CBN_SELCHANGE(CXTxtStgPg::IDC_SIZE, OnSizeSelected)
ON_CONTROL(CBN_EDITCHANGE, CXTxtStgPg::IDC_FACE, OnFaceEdited)
ON_CONTROL(CBN_EDITCHANGE, CXTxtStgPg::IDC_STYLE, OnStyleEdited)
ON_CONTROL(CBN_EDITCHANGE, CXTxtStgPg::IDC_SIZE, OnSizeEdited)
ON_BN_CLICKED(CXTxtStgPg::IDC_UNDERLINE, OnUnderline)
ON_BN_CLICKED(CXTxtStgPg::IDC_STRIKE_OUT, OnStrikeOut)
ON_MESSAGE(UM_SELENDOK, OnColour)
END_MESSAGE_MAP()

CXTxtStgPg::CXTxtStgPg(XProperty* property)
    : CXBasePropPage(kFontTemplate), m_color(std::make_unique<CColorPicker>()) {
  setXProperty(property);
}

CXTxtStgPg::~CXTxtStgPg() = default;

LONG CXTxtStgPg::available() const { return m_property ? m_property->AllMembers : 0; }

void CXTxtStgPg::setXProperty(XProperty* property) {
  m_property = XPtr<XProperty>(property);
  if (auto* text = dynamic_cast<CTextStyle*>(property)) m_work = *text;
  m_negativeHeight = (m_work.members & CTextStyle::M_HEIGHT) && m_work.font.lfHeight < 0;
  // Fields that differ over the selection show a neutral value.
  if (!(m_work.members & CTextStyle::M_ALIGN)) m_work.align = 0;
  if (!(m_work.members & CTextStyle::M_FACE_NAME)) m_work.SetFaceName(u" ");
  if (!(m_work.members & CTextStyle::M_COLOR)) m_work.color = GetSysColor(COLOR_BTNFACE);
  if (GetSafeHwnd()) loadControls();
}

BOOL CXTxtStgPg::OnInitDialog() {
  CXBasePropPage::OnInitDialog();
  m_loading = true;
  CComboBox faces = Combo(this, IDC_FACE);
  faces.ResetContent();
  const CFontEnumerator& fonts = CFontEnumerator::GetFontEnumerator();
  for (int i = 0; i < fonts.GetFontCount(); ++i) {
    const CEnumFontInfo* info = fonts.GetFontInfo(i);
    if (info && info->IsFirstOfFace() && faces.FindStringExact(-1, info->GetFace().GetString()) < 0)
      faces.SetItemData(faces.AddString(info->GetFace().GetString()), DWORD_PTR(i));
  }
  CComboBox styles = Combo(this, IDC_STYLE);
  for (const char16_t* style : kStyles) styles.AddString(style);
  CComboBox sizes = Combo(this, IDC_SIZE);
  for (const char16_t* size : kSizes) sizes.AddString(size);
  m_color->SubclassDlgItem(IDC_COLOR, this);
  m_color->SetDefaultText(u"");
  // A PowerPoint book has no struck-out text.
  if (auto* updator = dynamic_cast<CXPropPreviewUpdator*>(m_owner ? m_owner->getSink() : nullptr);
      updator && updator->isPowerPoint())
    GetDlgItem(IDC_STRIKE_OUT)->ShowWindow(SW_HIDE);
  m_loading = false;
  loadControls();
  const LONG fields = available();
  Enable(this, IDC_COLOR, fields & CTextStyle::M_COLOR);
  Enable(this, IDC_UNDERLINE, fields & CTextStyle::M_UNDERLINE);
  Enable(this, IDC_STRIKE_OUT, fields & CTextStyle::M_STRIKE_OUT);
  Enable(this, IDC_FACE, fields & CTextStyle::M_FACE_NAME);
  Enable(this, IDC_STYLE, (fields & kStyleFields) == kStyleFields);
  Enable(this, IDC_SIZE, fields & CTextStyle::M_HEIGHT);
  m_initialised = true;
  return TRUE;
}

CString CXTxtStgPg::itemText(int id) const {
  CString text = GetDlgItem(id)->GetWindowText();
  text.Trim();
  return text;
}

void CXTxtStgPg::loadControls() {
  if (!GetSafeHwnd()) return;
  m_loading = true;
  const LONG set = m_work.members;
  CComboBox faces = Combo(this, IDC_FACE);
  const int face = (set & CTextStyle::M_FACE_NAME) ? faces.FindStringExact(-1, m_work.font.lfFaceName) : -1;
  faces.SetCurSel(face);
  faces.SetWindowText(face >= 0 ? CString(m_work.font.lfFaceName) : CString());
  CComboBox styles = Combo(this, IDC_STYLE);
  const int style = (set & kStyleFields) == kStyleFields
                        ? (m_work.font.lfItalic ? 1 : 0) + (m_work.font.lfWeight > 400 ? 2 : 0)
                        : -1;
  styles.SetCurSel(style);
  styles.SetWindowText(style >= 0 ? CString(kStyles[style]) : CString());
  CComboBox sizes = Combo(this, IDC_SIZE);
  CString size;
  if (set & CTextStyle::M_HEIGHT) size = FromUtf8(std::to_string(std::abs(int(m_work.font.lfHeight))));
  sizes.SetCurSel(size.IsEmpty() ? -1 : sizes.FindStringExact(-1, size.GetString()));
  sizes.SetWindowText(size);
  m_color->SetColor(m_work.color);
  refreshChecks();
  m_loading = false;
  workingChanged();
}

void CXTxtStgPg::refreshChecks() {
  const LONG set = m_work.members;
  Button(this, IDC_UNDERLINE)
      .SetCheck(set & CTextStyle::M_UNDERLINE ? (m_work.font.lfUnderline ? BST_CHECKED : BST_UNCHECKED)
                                              : BST_INDETERMINATE);
  Button(this, IDC_STRIKE_OUT)
      .SetCheck(set & CTextStyle::M_STRIKE_OUT ? (m_work.font.lfStrikeOut ? BST_CHECKED : BST_UNCHECKED)
                                               : BST_INDETERMINATE);
}

void CXTxtStgPg::saveControls() {
  if (m_loading || !GetSafeHwnd()) return;
  const CString face = itemText(IDC_FACE);
  CComboBox faces = Combo(this, IDC_FACE);
  const int item = face.IsEmpty() ? -1 : faces.FindStringExact(-1, face.GetString());
  if (item < 0) {
    m_work.members &= ~(CTextStyle::M_FACE_NAME | CTextStyle::M_CHAR_SET);
  } else {
    CString stored;
    faces.GetLBText(item, stored);
    m_work.SetFaceName(std::u16string_view(stored.GetString(), size_t(std::min(stored.GetLength(), 31))));
    m_work.members |= CTextStyle::M_FACE_NAME;
    if (const CEnumFontInfo* info = CFontEnumerator::GetFontEnumerator().GetFontInfo(int(faces.GetItemData(item)))) {
      m_work.font.lfCharSet = info->GetCharSet();
      m_work.members |= CTextStyle::M_CHAR_SET;
    }
  }
  const CString style = itemText(IDC_STYLE);
  const int styleItem = style.IsEmpty() ? -1 : Combo(this, IDC_STYLE).FindStringExact(-1, style.GetString());
  if (style.IsEmpty())
    m_work.members &= ~kStyleFields;
  else if (styleItem >= 0)
    setStyleItem(styleItem);
  int size = 0;
  const CString sizeText = itemText(IDC_SIZE);
  if (CommonAtoI(sizeText.GetString(), 1, kMaxSize, &size, 0) != 1 || size <= 0)
    m_work.members &= ~CTextStyle::M_HEIGHT;
  else {
    // A height stored as a character height (negative) stays one.
    m_work.font.lfHeight = m_negativeHeight ? -size : size;
    m_work.members |= CTextStyle::M_HEIGHT;
  }
  workingChanged();
}

void CXTxtStgPg::setStyleItem(int item) {
  m_work.font.lfWeight = item >= 2 ? 700 : 400;
  m_work.font.lfItalic = (item & 1) ? 1 : 0;
  m_work.members |= kStyleFields;
}

void CXTxtStgPg::workingChanged() {
  m_sampleVisible = (m_work.members & kSampleFields) == kSampleFields;
  if (m_owner) {
    m_owner->getSampleText() = m_work;
    m_owner->invalidatePreview();
  }
}

void CXTxtStgPg::OnFaceSelected() {
  if (m_loading) return;
  CComboBox faces = Combo(this, IDC_FACE);
  CString text;
  if (faces.GetCurSel() >= 0) faces.GetLBText(faces.GetCurSel(), text);
  m_loading = true;
  faces.SetWindowText(text);
  m_loading = false;
  m_work.members |= CTextStyle::M_FACE_NAME;
  saveControls();
  if (m_initialised) setDirty(true);
}

void CXTxtStgPg::OnStyleSelected() {
  if (m_loading) return;
  CComboBox styles = Combo(this, IDC_STYLE);
  if (styles.GetCurSel() >= 0) {
    m_loading = true;
    styles.SetWindowText(kStyles[styles.GetCurSel()]);
    m_loading = false;
    setStyleItem(styles.GetCurSel());
  }
  saveControls();
  if (m_initialised) setDirty(true);
}

void CXTxtStgPg::OnSizeSelected() {
  if (m_loading) return;
  CComboBox sizes = Combo(this, IDC_SIZE);
  CString text;
  if (sizes.GetCurSel() >= 0) sizes.GetLBText(sizes.GetCurSel(), text);
  m_loading = true;
  sizes.SetWindowText(text);
  m_loading = false;
  saveControls();
  if (m_initialised) setDirty(true);
}

void CXTxtStgPg::OnFaceEdited() {
  if (m_loading) return;
  setDirty(true);
  saveControls();
}

void CXTxtStgPg::OnStyleEdited() {
  if (m_loading) return;
  setDirty(true);
  saveControls();
}

void CXTxtStgPg::OnSizeEdited() {
  if (m_loading) return;
  setDirty(true);
  saveControls();
}

void CXTxtStgPg::toggle(int id, BYTE& value, LONG bit) {
  // The check's state before the click decides: a mixed state becomes off.
  const bool wasSet = m_work.members & bit;
  value = wasSet && !value ? 1 : 0;
  m_work.members |= bit;
  (void)id;
  refreshChecks();
  saveControls();
  setDirty(true);
}

void CXTxtStgPg::OnUnderline() { toggle(IDC_UNDERLINE, m_work.font.lfUnderline, CTextStyle::M_UNDERLINE); }
void CXTxtStgPg::OnStrikeOut() { toggle(IDC_STRIKE_OUT, m_work.font.lfStrikeOut, CTextStyle::M_STRIKE_OUT); }

LRESULT CXTxtStgPg::OnColour(WPARAM, LPARAM) {
  m_work.color = m_color->GetColor();
  m_work.members |= CTextStyle::M_COLOR;
  saveControls();
  setDirty(true);
  return 0;
}

BOOL CXTxtStgPg::OnKillActive() {
  const CString face = itemText(IDC_FACE);
  if (!face.IsEmpty() && Combo(this, IDC_FACE).FindStringExact(-1, face.GetString()) < 0) {
    AfxMessageBox(u"Invalid font name.", MB_OK);
    GetDlgItem(IDC_FACE)->SetFocus();
    return FALSE;
  }
  const CString style = itemText(IDC_STYLE);
  if (!style.IsEmpty() && Combo(this, IDC_STYLE).FindStringExact(-1, style.GetString()) < 0) {
    AfxMessageBox(u"Invalid font style.", MB_OK);
    GetDlgItem(IDC_STYLE)->SetFocus();
    return FALSE;
  }
  const CString size = itemText(IDC_SIZE);
  int value = 0;
  if (!size.IsEmpty() && CommonAtoI(size.GetString(), 1, kMaxSize, &value, 1) != 1) {
    GetDlgItem(IDC_SIZE)->SetFocus();
    return FALSE;
  }
  return TRUE;
}

bool CXTxtStgPg::doApply() {
  if (!isDirty()) return false;
  auto* text = dynamic_cast<CTextStyle*>(m_property.get());
  if (!text) return false;
  *text = m_work;
  if (m_owner) m_owner->setAppliedOnce();
  return true;
}

void CXTxtStgPg::drawSample(CDC* dc, const CRect& rect) {
  if (!m_sampleVisible || !dc) return;
  CRect inner = rect;
  inner.DeflateRect(2, 2);
  CChartDrawing::DrawTextGdiplus(dc, nullptr, u"AaBbCc", inner, m_work, nullptr, true, -1, false, false);
}

// ---- CXAlgnPg ----

BEGIN_MESSAGE_MAP(CXAlgnPg, CXBasePropPage)
ON_CONTROL_RANGE(BN_CLICKED, CXAlgnPg::IDC_BOTTOM, CXAlgnPg::IDC_RIGHT, OnAlignment)
ON_BN_CLICKED(CXAlgnPg::IDC_WORD_WRAP, OnWordWrap)
ON_CBN_SELCHANGE(CXAlgnPg::IDC_LIMIT, OnLimit)
END_MESSAGE_MAP()

CXAlgnPg::CXAlgnPg(CXTxtStgPg* font) : CXBasePropPage(kAlignTemplate), m_font(font) {}

BOOL CXAlgnPg::OnInitDialog() {
  CXBasePropPage::OnInitDialog();
  if (m_owner && m_owner->GetWindowText() == CString(u"Tree Font Properties")) Enable(this, IDC_WORD_WRAP, false);
  // Line limits are for fields; other texts wrap or not.
  m_limitAllowed = dynamic_cast<IXFldPropHelper*>(m_owner ? m_owner->getSink() : nullptr) != nullptr;
  for (int id : {IDC_LEFT, IDC_CENTRE, IDC_RIGHT, IDC_TOP, IDC_MIDDLE, IDC_BOTTOM}) {
    if (auto* button = qobject_cast<QAbstractButton*>(GetDlgItem(id)->GetSafeHwnd())) button->setAutoExclusive(false);
  }
  CComboBox limits = Combo(this, IDC_LIMIT);
  for (int i = 0; i < int(std::size(kLimits)); ++i) limits.SetItemData(limits.AddString(kLimits[i]), DWORD_PTR(i));
  refreshButtons();
  refreshWrap();
  const LONG fields = m_font->available();
  for (int id : {IDC_LEFT, IDC_CENTRE, IDC_RIGHT, IDC_TOP, IDC_MIDDLE, IDC_BOTTOM, IDC_HORIZONTAL, IDC_VERTICAL})
    if (!(fields & CTextStyle::M_ALIGN)) Enable(this, id, false);
  if (!(fields & CTextStyle::M_WORD_WRAP)) {
    Enable(this, IDC_WORD_WRAP, false);
    Enable(this, IDC_LIMIT, false);
  }
  m_initialised = true;
  return TRUE;
}

void CXAlgnPg::refreshButtons() {
  if (!GetSafeHwnd()) return;
  const BYTE align = m_font->getWorking().align;
  const BYTE h = align & kHorizontalMask, v = align & kVerticalMask;
  Button(this, IDC_LEFT).SetCheck(h == 0 ? BST_CHECKED : BST_UNCHECKED);
  Button(this, IDC_CENTRE).SetCheck(h == 6 ? BST_CHECKED : BST_UNCHECKED);
  Button(this, IDC_RIGHT).SetCheck(h == 2 ? BST_CHECKED : BST_UNCHECKED);
  Button(this, IDC_TOP).SetCheck(v == 0 ? BST_CHECKED : BST_UNCHECKED);
  Button(this, IDC_MIDDLE).SetCheck(v == 0x18 ? BST_CHECKED : BST_UNCHECKED);
  Button(this, IDC_BOTTOM).SetCheck(v == 0x08 ? BST_CHECKED : BST_UNCHECKED);
}

void CXAlgnPg::refreshWrap() {
  if (!GetSafeHwnd()) return;
  const CTextStyle& work = m_font->getWorking();
  const bool known = work.members & CTextStyle::M_WORD_WRAP;
  const int check = !known ? BST_INDETERMINATE : work.wordWrap ? BST_CHECKED : BST_UNCHECKED;
  Button(this, IDC_WORD_WRAP).SetCheck(check);
  Enable(this, IDC_LIMIT, check == BST_CHECKED && m_limitAllowed && (m_font->available() & CTextStyle::M_WORD_WRAP));
  Combo(this, IDC_LIMIT).SetCurSel(check != BST_CHECKED ? 0 : std::max(0, int(work.wordWrap) - 1));
}

void CXAlgnPg::refreshFromStyle(const CTextStyle& style) {
  m_font->getWorking() = style;
  refreshButtons();
  refreshWrap();
}

void CXAlgnPg::OnAlignment(UINT id) {
  CTextStyle& work = m_font->getWorking();
  BYTE h = work.align & kHorizontalMask, v = work.align & kVerticalMask;
  switch (id) {
    case IDC_LEFT: h = 0; break;
    case IDC_CENTRE: h = 6; break;
    case IDC_RIGHT: h = 2; break;
    case IDC_TOP: v = 0; break;
    case IDC_MIDDLE: v = 0x18; break;
    case IDC_BOTTOM: v = 0x08; break;
    default: return;
  }
  work.align = BYTE((work.align & ~(kHorizontalMask | kVerticalMask)) | h | v);
  work.members |= CTextStyle::M_ALIGN;
  setDirty(true);
  refreshButtons();
  m_font->workingChanged();
}

void CXAlgnPg::OnWordWrap() {
  CTextStyle& work = m_font->getWorking();
  const bool wasOn = (work.members & CTextStyle::M_WORD_WRAP) && work.wordWrap;
  const int limit = std::max(0, Combo(this, IDC_LIMIT).GetCurSel());
  work.members |= CTextStyle::M_WORD_WRAP;
  work.wordWrap = wasOn ? 0 : BYTE(limit + 1);
  refreshWrap();
  setDirty(true);
  m_font->workingChanged();
}

void CXAlgnPg::OnLimit() {
  CTextStyle& work = m_font->getWorking();
  work.members |= CTextStyle::M_WORD_WRAP;
  work.wordWrap = BYTE(std::max(0, Combo(this, IDC_LIMIT).GetCurSel()) + 1);
  setDirty(true);
  m_font->workingChanged();
}
