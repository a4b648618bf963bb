#include "sheets/CXIconsPg.h"

#include <iterator>

#include "platform/ResModule.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/WindowStyles.h"
#include "vlx/IPUPicture.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XData.h"
#include "vlx/XProject.h"

namespace {

constexpr UINT IDS_EMBEDDED = 4349, IDS_UNKNOWN_SOURCE = 4397;
constexpr BYTE kStoredPicture = 3;
constexpr int kIconPictureType = 5;

using I = CXIconsPg;
constexpr DWORD kIconRadio = BS_AUTORADIOBUTTON | WS_TABSTOP;
constexpr DWORD kIconPath = ES_AUTOHSCROLL | ES_READONLY | WS_BORDER;
constexpr DLGITEMTEMPLATE kIconsItems[] = {
    {EDlgItemKind::Text, -1, u"Icons", 7, 7, 220, 8, 0},
    {EDlgItemKind::Button, I::IDC_BEFORE, u"Insert icon &before field", 7, 19, 150, 10, BS_3STATE | WS_TABSTOP},
    {EDlgItemKind::Button, I::IDC_BEFORE_FIELD, u"F&rom field: ", 17, 32, 55, 10, kIconRadio | WS_GROUP},
    {EDlgItemKind::ComboBox, I::IDC_BEFORE_COMBO, u"", 75, 30, 150, 80, CBS_DROPDOWNLIST | WS_TABSTOP},
    {EDlgItemKind::Button, I::IDC_BEFORE_FILE, u"&From file:", 17, 47, 55, 10, kIconRadio},
    {EDlgItemKind::Edit, I::IDC_BEFORE_PATH, u"", 75, 45, 128, 12, kIconPath},
    {EDlgItemKind::Button, I::IDC_BEFORE_BROWSE, u"...", 207, 45, 18, 12, BS_PUSHBUTTON | WS_TABSTOP},
    {EDlgItemKind::Button, I::IDC_AFTER, u"Insert icon &after field", 7, 63, 150, 10, BS_3STATE | WS_TABSTOP},
    {EDlgItemKind::Button, I::IDC_AFTER_FIELD, u"Fr&om field:", 17, 76, 55, 10, kIconRadio | WS_GROUP},
    {EDlgItemKind::ComboBox, I::IDC_AFTER_COMBO, u"", 75, 74, 150, 80, CBS_DROPDOWNLIST | WS_TABSTOP},
    {EDlgItemKind::Button, I::IDC_AFTER_FILE, u"Fro&m file:", 17, 91, 55, 10, kIconRadio},
    {EDlgItemKind::Edit, I::IDC_AFTER_PATH, u"", 75, 89, 128, 12, kIconPath},
    {EDlgItemKind::Button, I::IDC_AFTER_BROWSE, u"...", 207, 89, 18, 12, BS_PUSHBUTTON | WS_TABSTOP},
    {EDlgItemKind::Text, I::IDC_VISIBILITY, u"Visibility", 7, 106, 40, 8, 0},
    {EDlgItemKind::Text, I::IDC_VISIBILITY_LINE, u"", 50, 110, 177, 1, 0},
    {EDlgItemKind::Button, I::IDC_HIDE, u"&Hide Field", 17, 118, 100, 10, BS_3STATE | WS_TABSTOP},
    {EDlgItemKind::Button, I::IDC_WIDTH_MARK, u"", 226, 0, 1, 1, BS_PUSHBUTTON},
};
constexpr DLGTEMPLATE kIconsTemplate = {I::IDD, u"Advanced", WS_CHILD | DS_CONTROL, 234, 132, u"MS Shell Dlg", 8,
                                        kIconsItems, std::size(kIconsItems)};

CString IconText(UINT id) {
  CString text;
  AfxLoadString(id, text);
  return text;
}

// The picture's source, or what kind of picture it is.
CString DescribePicture(vlxpu::IPUPicture* picture) {
  auto* named = dynamic_cast<XObject*>(picture);
  const CString source = named ? named->GetName() : CString();
  if (!source.IsEmpty()) return source;
  return IconText(picture->GetKind() == kStoredPicture ? IDS_EMBEDDED : IDS_UNKNOWN_SOURCE);
}

CString IconFieldName(vlx::XObj* field) {
  auto* named = dynamic_cast<XObject*>(field);
  return named ? named->GetName() : CString();
}

}  // namespace

BEGIN_MESSAGE_MAP(CXIconsPg, CXBasePropPage)
ON_CONTROL_RANGE(BN_CLICKED, CXIconsPg::IDC_BEFORE, CXIconsPg::IDC_BEFORE, OnCheck)
ON_CONTROL_RANGE(BN_CLICKED, CXIconsPg::IDC_AFTER, CXIconsPg::IDC_AFTER, OnCheck)
// The radios' ids: 4708 alone, then 4781 to 4783.
ON_CONTROL_RANGE(BN_CLICKED, CXIconsPg::IDC_AFTER_FIELD, CXIconsPg::IDC_AFTER_FIELD, OnRadio)
ON_CONTROL_RANGE(BN_CLICKED, CXIconsPg::IDC_BEFORE_FIELD, CXIconsPg::IDC_AFTER_FILE, OnRadio)
ON_BN_CLICKED(CXIconsPg::IDC_HIDE, OnHide)
ON_CONTROL_RANGE(BN_CLICKED, CXIconsPg::IDC_BEFORE_BROWSE, CXIconsPg::IDC_AFTER_BROWSE, OnBrowse)
ON_CONTROL_RANGE(CBN_SELCHANGE, CXIconsPg::IDC_BEFORE_COMBO, CXIconsPg::IDC_AFTER_COMBO, OnCombo)
END_MESSAGE_MAP()

CXIconsPg::CXIconsPg(XProperty* property, XProject* source)
    : CXBasePropPage(kIconsTemplate),
      m_property(property),
      m_source(source),
      m_sides{{IDC_BEFORE, IDC_BEFORE_FIELD, IDC_BEFORE_FILE, IDC_BEFORE_COMBO, IDC_BEFORE_PATH, IDC_BEFORE_BROWSE,
               CProfileItemStyle::M_ICON_BEFORE, &CProfileItemStyle::iconBefore, BST_UNCHECKED, {}, {}},
              {IDC_AFTER, IDC_AFTER_FIELD, IDC_AFTER_FILE, IDC_AFTER_COMBO, IDC_AFTER_PATH, IDC_AFTER_BROWSE,
               CProfileItemStyle::M_ICON_AFTER, &CProfileItemStyle::iconAfter, BST_UNCHECKED, {}, {}}} {}

CXIconsPg::~CXIconsPg() = default;

CProfileItemStyle* CXIconsPg::Style() const { return dynamic_cast<CProfileItemStyle*>(m_property.get()); }

CXIconsPg::CSide& CXIconsPg::SideOf(UINT id) {
  const CSide& after = m_sides[1];
  const bool isAfter = int(id) == after.check || int(id) == after.fromField || int(id) == after.fromFile ||
                       int(id) == after.combo || int(id) == after.browse;
  return m_sides[isAfter ? 1 : 0];
}

bool CXIconsPg::IsChecked(int id) const {
  CWnd* item = GetDlgItem(id);
  return item && CButton(item->GetSafeHwnd()).GetCheck() == BST_CHECKED;
}

void CXIconsPg::SetChecked(int id, bool checked) {
  if (CWnd* item = GetDlgItem(id)) CButton(item->GetSafeHwnd()).SetCheck(checked ? BST_CHECKED : BST_UNCHECKED);
}

BOOL CXIconsPg::OnInitDialog() {
  CXBasePropPage::OnInitDialog();
  XPtr<XIterator> fields;
  if (m_source) m_source->EnumFieldDefs(&fields);
  for (XPtr<vlx::XObj> item; fields && fields->GetNext(&item);) {
    auto* field = dynamic_cast<XChFieldDef*>(item.get());
    if (!field || field->GetType() != kIconPictureType) continue;
    for (const CSide& side : m_sides) CComboBox(GetDlgItem(side.combo)->GetSafeHwnd()).AddString(IconFieldName(field));
  }
  loadFromProperty(m_property.get(), false);
  // Visibility belongs to the field format sheet.
  for (const int id : {int(IDC_VISIBILITY), int(IDC_VISIBILITY_LINE), int(IDC_HIDE)}) GetDlgItem(id)->ShowWindow(SW_HIDE);
  GetDlgItem(IDC_WIDTH_MARK)->ShowWindow(SW_HIDE);
  return TRUE;
}

void CXIconsPg::loadFromProperty(XProperty* property, bool copy) {
  if (copy && m_property && property) m_property->CopyFrom(*property);
  else if (!copy) m_property = XPtr<XProperty>(property);
  CProfileItemStyle* style = Style();
  if (!style || !GetSafeHwnd()) return;
  for (CSide& side : m_sides) LoadSide(side, *style);
  const LONG members = m_property->GetMembers();
  m_hide = (members & CProfileItemStyle::M_HIDE_FIELD) ? (style->hideField ? BST_CHECKED : BST_UNCHECKED) : BST_INDETERMINATE;
  CButton(GetDlgItem(IDC_HIDE)->GetSafeHwnd()).SetCheck(m_hide);
  for (const CSide& side : m_sides) EnableSide(side);
}

// A reference that is neither a field nor a picture is dropped.
void CXIconsPg::LoadSide(CSide& side, CProfileItemStyle& style) {
  XPtr<vlx::XObj>& icon = style.*side.icon;
  side.state = !(m_property->GetMembers() & side.bit) ? BST_INDETERMINATE : icon ? BST_CHECKED : BST_UNCHECKED;
  side.field = nullptr;
  side.image = nullptr;
  if (side.state == BST_CHECKED) {
    if (dynamic_cast<XChFieldDef*>(icon.get())) {
      side.field = icon;
      CComboBox combo(GetDlgItem(side.combo)->GetSafeHwnd());
      combo.SetCurSel(combo.FindStringExact(-1, IconFieldName(icon.get())));
      ChooseRadio(side, true);
    } else if (auto* picture = dynamic_cast<vlxpu::IPUPicture*>(icon.get())) {
      side.image = icon;
      GetDlgItem(side.path)->SetWindowText(DescribePicture(picture));
      ChooseRadio(side, false);
    } else {
      icon = nullptr;
      side.state = BST_UNCHECKED;
    }
  }
  CButton(GetDlgItem(side.check)->GetSafeHwnd()).SetCheck(side.state);
}

void CXIconsPg::ChooseRadio(const CSide& side, bool fromField) {
  SetChecked(side.fromField, fromField);
  SetChecked(side.fromFile, !fromField);
}

void CXIconsPg::EnableSide(const CSide& side) {
  const bool on = side.state == BST_CHECKED;
  const bool fields = CComboBox(GetDlgItem(side.combo)->GetSafeHwnd()).GetCount() > 0;
  GetDlgItem(side.fromField)->EnableWindow(on && fields);
  GetDlgItem(side.combo)->EnableWindow(on && fields && !IsChecked(side.fromFile));
  GetDlgItem(side.fromFile)->EnableWindow(on);
  for (const int id : {side.path, side.browse}) GetDlgItem(id)->EnableWindow(on && !IsChecked(side.fromField));
}

void CXIconsPg::OnCheck(UINT id) {
  CSide& side = SideOf(id);
  setDirty(true);
  m_changed |= side.bit;
  side.state = side.state == BST_UNCHECKED ? BST_CHECKED : BST_UNCHECKED;
  CButton(GetDlgItem(side.check)->GetSafeHwnd()).SetCheck(side.state);
  if (side.state == BST_CHECKED)
    ChooseRadio(side, CComboBox(GetDlgItem(side.combo)->GetSafeHwnd()).GetCount() > 0);
  else if (&side == &m_sides[1])
    SetChecked(side.fromField, false);
  EnableSide(side);
}

void CXIconsPg::OnRadio(UINT id) {
  const CSide& side = SideOf(id);
  setDirty(true);
  ChooseRadio(side, int(id) == side.fromField);
  EnableSide(side);
}

void CXIconsPg::OnHide() {
  setDirty(true);
  m_hide = m_hide == BST_UNCHECKED ? BST_CHECKED : BST_UNCHECKED;
  CButton(GetDlgItem(IDC_HIDE)->GetSafeHwnd()).SetCheck(m_hide);
  m_changed |= CProfileItemStyle::M_HIDE_FIELD;
}

// The sheet's picture helper picks the picture, starting from the side's own.
void CXIconsPg::OnBrowse(UINT id) {
  CSide& side = SideOf(id);
  auto* pictures = m_owner ? dynamic_cast<IXImgPropHelper*>(m_owner->getSink()) : nullptr;
  if (!pictures) return;
  CImgCBData data;
  data.picture = XPtr<vlxpu::IPUPicture>(dynamic_cast<vlxpu::IPUPicture*>(side.image.get()));
  bool mixed = false;
  if (!data.picture) pictures->getSelectedPicture(data, mixed);
  if (!pictures->doReplacePicture(this, &data) || !data.picture) return;
  m_changed |= side.bit;
  setDirty(true);
  side.image = XPtr<vlx::XObj>(data.picture.get());
  GetDlgItem(side.path)->SetWindowText(DescribePicture(data.picture.get()));
}

void CXIconsPg::OnCombo(UINT id) {
  CSide& side = SideOf(id);
  setDirty(true);
  CComboBox combo(GetDlgItem(side.combo)->GetSafeHwnd());
  CString name;
  if (combo.GetCurSel() >= 0) combo.GetLBText(combo.GetCurSel(), name);
  XPtr<XIterator> fields;
  if (m_source) m_source->EnumFieldDefs(&fields);
  for (XPtr<vlx::XObj> item; fields && fields->GetNext(&item);) {
    auto* field = dynamic_cast<XChFieldDef*>(item.get());
    if (field && field->GetType() == kIconPictureType && IconFieldName(field) == name) side.field = item;
  }
  m_changed |= side.bit;
}

void CXIconsPg::writeToProperty(XProperty* property) {
  auto* style = dynamic_cast<CProfileItemStyle*>(property);
  if (!style) return;
  for (const CSide& side : m_sides) {
    XPtr<vlx::XObj>& icon = style->*side.icon;
    if (side.state != BST_CHECKED) icon = nullptr;
    else if (IsChecked(side.fromField)) icon = side.field;
    else if (IsChecked(side.fromFile)) icon = side.image;
  }
  style->hideField = m_hide == BST_CHECKED;
}

bool CXIconsPg::doApply() {
  if (!isDirty() || !m_property) return false;
  writeToProperty(m_property.get());
  m_property->SetMembers(m_changed);
  return true;
}
