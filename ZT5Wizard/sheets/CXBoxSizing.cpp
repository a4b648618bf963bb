#include "sheets/CXBoxSizing.h"

#include <iterator>

#include "ZTViewCtrl/RegSettings.h"
#include "platform/ui/DialogTemplate.h"

namespace {

constexpr UINT IDS_MILLIMETRES = 4399;
// The members the page never applies of its own: collapsing and the hidden flag.
constexpr LONG kNotOwnMembers = CPosLayout::M_COLLAPSED | CPosLayout::M_HIDDEN;
constexpr LONG kSizingMembers =
    CPosLayout::M_MIN_SIZE | CPosLayout::M_FIXED_SIZE | CPosLayout::M_AUTO_WIDTH | CPosLayout::M_AUTO_HEIGHT;
constexpr int kInch = 0, kMillimetre = 4;

using Z = CXBoxSizing;
constexpr DWORD kCheck = BS_3STATE | WS_TABSTOP, kNumber = ES_AUTOHSCROLL | WS_TABSTOP;
constexpr DLGITEMTEMPLATE kSizingItems[] = {
    {EDlgItemKind::Text, -1, u"Width", 7, 7, 60, 8, 0},
    {EDlgItemKind::Text, -1, u"Default &width:", 17, 22, 60, 8, 0},
    {EDlgItemKind::Edit, Z::IDC_WIDTH, u"", 80, 20, 50, 12, kNumber},
    {EDlgItemKind::Text, Z::IDC_WIDTH_UNIT, u"[inch]", 134, 22, 30, 8, 0},
    {EDlgItemKind::Button, Z::IDC_AUTO_WIDTH, u"A&uto Width", 17, 38, 80, 10, kCheck},
    {EDlgItemKind::Button, Z::IDC_FIXED_WIDTH, u"Fi&xed Width", 110, 38, 80, 10, kCheck},
    {EDlgItemKind::Text, -1,
     u"When Auto Width is selected, this box will have the same width as all peers with Auto Width selected.", 17, 52,
     220, 18, 0},
    {EDlgItemKind::Text, -1, u"Height", 7, 80, 60, 8, 0},
    {EDlgItemKind::Text, -1, u"Default &height:", 17, 95, 60, 8, 0},
    {EDlgItemKind::Edit, Z::IDC_HEIGHT, u"", 80, 93, 50, 12, kNumber},
    {EDlgItemKind::Text, Z::IDC_HEIGHT_UNIT, u"[inch]", 134, 95, 30, 8, 0},
    {EDlgItemKind::Button, Z::IDC_AUTO_HEIGHT, u"Aut&o Height", 17, 111, 80, 10, kCheck},
    {EDlgItemKind::Text, -1,
     u"When Auto Height is selected, this box will have the same height as all peers with Auto Height selected.", 17,
     125, 220, 18, 0},
};
constexpr DLGTEMPLATE kSizingTemplate = {Z::IDD, u"Box Sizing", WS_CHILD | DS_CONTROL, 267, 150, u"MS Shell Dlg", 8,
                                         kSizingItems, std::size(kSizingItems)};

CButton Check(const CWnd* page, int id) { return CButton(page->GetDlgItem(id)->GetSafeHwnd()); }

}  // namespace

BEGIN_MESSAGE_MAP(CXBoxSizing, CXBasePropPage)
ON_EN_CHANGE(CXBoxSizing::IDC_WIDTH, OnWidthChanged)
ON_EN_CHANGE(CXBoxSizing::IDC_HEIGHT, OnHeightChanged)
ON_BN_CLICKED(CXBoxSizing::IDC_AUTO_WIDTH, OnAutoWidth)
ON_BN_CLICKED(CXBoxSizing::IDC_AUTO_HEIGHT, OnAutoHeight)
ON_BN_CLICKED(CXBoxSizing::IDC_FIXED_WIDTH, OnFixedWidth)
END_MESSAGE_MAP()

CXBoxSizing::CXBoxSizing(XProperty* property)
    : CXBasePropPage(kSizingTemplate), m_layout(property), m_inches(InternationalOption(u"iMeasure") != CString(u"0")) {
  if (m_layout) m_layout->members &= ~kNotOwnMembers;
}

BOOL CXBoxSizing::OnInitDialog() {
  CXBasePropPage::OnInitDialog();
  m_width.SubclassDlgItem(IDC_WIDTH, this);
  m_height.SubclassDlgItem(IDC_HEIGHT, this);
  m_width.SetUnit(CUnit(m_inches ? kInch : kMillimetre));
  m_height.SetUnit(CUnit(m_inches ? kInch : kMillimetre));
  if (!m_inches) {
    CString millimetres;
    AfxLoadString(IDS_MILLIMETRES, millimetres);
    GetDlgItem(IDC_WIDTH_UNIT)->SetWindowText(millimetres);
    GetDlgItem(IDC_HEIGHT_UNIT)->SetWindowText(millimetres);
  }
  loadControls();
  m_initialised = true;
  return TRUE;
}

void CXBoxSizing::loadControls() {
  if (!GetSafeHwnd() || !m_layout) return;
  m_loading = true;
  const CPosLayout& layout = *m_layout;
  auto show = [&](int id, LONG member, DWORD flag) {
    Check(this, id).SetCheck(!(layout.members & member) ? BST_INDETERMINATE
                             : (layout.flags & flag)   ? BST_CHECKED
                                                       : BST_UNCHECKED);
  };
  show(IDC_FIXED_WIDTH, CPosLayout::M_FIXED_SIZE, CPosLayout::F_FIXED_SIZE);
  show(IDC_AUTO_WIDTH, CPosLayout::M_AUTO_WIDTH, CPosLayout::F_AUTO_WIDTH);
  show(IDC_AUTO_HEIGHT, CPosLayout::M_AUTO_HEIGHT, CPosLayout::F_AUTO_HEIGHT);
  const int autoWidth = Check(this, IDC_AUTO_WIDTH).GetCheck();
  GetDlgItem(IDC_FIXED_WIDTH)->EnableWindow(autoWidth == BST_UNCHECKED);
  GetDlgItem(IDC_AUTO_HEIGHT)->EnableWindow(autoWidth != BST_UNCHECKED);
  if (layout.members & CPosLayout::M_MIN_SIZE) {
    double width = layout.minSize.first, height = layout.minSize.second;
    if (!m_inches) {
      CUnit(kInch).Convert(width, kMillimetre);
      CUnit(kInch).Convert(height, kMillimetre);
    }
    m_width.SetValue(width);
    m_height.SetValue(height);
  } else {
    m_width.SetWindowText(u"");
    m_height.SetWindowText(u"");
  }
  m_loading = false;
}

void CXBoxSizing::sizeTyped(int id) {
  if (!m_initialised || m_loading || !m_layout) return;
  double value = (id == IDC_WIDTH ? m_width : m_height).GetValue();
  if (!m_inches) CUnit(kInch).ConvertBack(value, kMillimetre);
  (id == IDC_WIDTH ? m_layout->minSize.first : m_layout->minSize.second) = value;
  m_layout->members |= CPosLayout::M_MIN_SIZE;
  setDirty(true);
}

int CXBoxSizing::toggled(int id, LONG member, DWORD flag) {
  // What the record held decides, whatever state the click left the box in: a set flag goes
  // off, an unset or mixed one on.
  const bool was = (m_layout->members & member) && (m_layout->flags & flag);
  const int state = was ? BST_UNCHECKED : BST_CHECKED;
  Check(this, id).SetCheck(state);
  return state;
}

void CXBoxSizing::setFlag(DWORD flag, bool on) {
  if (on) m_layout->flags |= flag;
  else m_layout->flags &= ~flag;
}

void CXBoxSizing::OnFixedWidth() {
  if (!m_layout) return;
  setFlag(CPosLayout::F_FIXED_SIZE, toggled(IDC_FIXED_WIDTH, CPosLayout::M_FIXED_SIZE, CPosLayout::F_FIXED_SIZE) == BST_CHECKED);
  m_layout->members |= CPosLayout::M_FIXED_SIZE;
  setDirty(true);
}

void CXBoxSizing::OnAutoWidth() {
  if (!m_layout) return;
  autoWidthChanged(toggled(IDC_AUTO_WIDTH, CPosLayout::M_AUTO_WIDTH, CPosLayout::F_AUTO_WIDTH) == BST_CHECKED);
}

void CXBoxSizing::autoWidthChanged(bool checked) {
  CWnd* fixed = GetDlgItem(IDC_FIXED_WIDTH);
  CWnd* autoHeight = GetDlgItem(IDC_AUTO_HEIGHT);
  if (checked) {
    setFlag(CPosLayout::F_AUTO_WIDTH, true);
    setFlag(CPosLayout::F_FIXED_SIZE, false);
    autoHeight->EnableWindow(TRUE);
    fixed->EnableWindow(FALSE);
    Check(this, IDC_FIXED_WIDTH).SetCheck(BST_UNCHECKED);
  } else {
    autoHeight->EnableWindow(FALSE);
    Check(this, IDC_AUTO_HEIGHT).SetCheck(BST_UNCHECKED);
    fixed->EnableWindow(TRUE);
    setFlag(CPosLayout::F_AUTO_WIDTH | CPosLayout::F_AUTO_HEIGHT, false);
  }
  m_layout->members |= CPosLayout::M_AUTO_WIDTH | CPosLayout::M_AUTO_HEIGHT;
  setDirty(true);
}

void CXBoxSizing::OnAutoHeight() {
  if (!m_layout) return;
  setFlag(CPosLayout::F_AUTO_HEIGHT, toggled(IDC_AUTO_HEIGHT, CPosLayout::M_AUTO_HEIGHT, CPosLayout::F_AUTO_HEIGHT) == BST_CHECKED);
  m_layout->members |= CPosLayout::M_AUTO_HEIGHT;
  setDirty(true);
}

bool CXBoxSizing::fillApplyList(CStdPropList* list) {
  if (!m_layout || !list) return true;
  if (XProperty* held = list->Find(XP_POS_LAYOUT)) {
    held->CompleteFrom(*m_layout, kAppliedMembers & m_layout->members);
    return true;
  }
  XPtr<XProperty> copy;
  if (m_layout->Duplicate(&copy) && copy) {
    copy->SetMembers(copy->GetMembers() & kAppliedMembers);
    list->Add(copy.get());
  }
  return true;
}

void CXBoxSizing::clearFormat() {
  setDirty(true);
  if (!m_layout) return;
  m_layout->members &= ~kSizingMembers;
  loadControls();
}

void CXBoxSizing::useSelection(XProperty* property) {
  setDirty(true);
  if (!m_layout || !property) return;
  m_layout->CopyFrom(*property);
  m_layout->members &= ~kNotOwnMembers;
  loadControls();
}
