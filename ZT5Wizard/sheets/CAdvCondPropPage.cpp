#include "sheets/CAdvCondPropPage.h"

#include <iterator>

#include "platform/ui/DialogTemplate.h"

namespace {

using H = CAdvCondPropPage;
constexpr DLGITEMTEMPLATE kHideItems[] = {
    {EDlgItemKind::Text, -1, u"Visibility", 7, 7, 60, 8, 0},
    {EDlgItemKind::Button, H::IDC_HIDE_BOX, u"&Hide Box", 17, 22, 100, 10, BS_AUTOCHECKBOX | WS_TABSTOP},
};
constexpr DLGTEMPLATE kHideTemplate = {H::IDD, u"Advanced", WS_CHILD | DS_CONTROL, 267, 60, u"MS Shell Dlg", 8,
                                       kHideItems, std::size(kHideItems)};

}  // namespace

BEGIN_MESSAGE_MAP(CAdvCondPropPage, CXBasePropPage)
ON_BN_CLICKED(CAdvCondPropPage::IDC_HIDE_BOX, OnHideBox)
END_MESSAGE_MAP()

CAdvCondPropPage::CAdvCondPropPage(CXBoxSizing* sizing) : CXBasePropPage(kHideTemplate), m_sizing(sizing) {
  CPosLayout* layout = m_sizing ? m_sizing->getLayout() : nullptr;
  if (!layout) return;
  // The hidden flag is always part of what the conditional format sets.
  layout->members |= CPosLayout::M_HIDDEN;
  m_initial = (layout->flags & CPosLayout::F_HIDDEN) != 0;
}

BOOL CAdvCondPropPage::OnInitDialog() {
  CXBasePropPage::OnInitDialog();
  CButton(GetDlgItem(IDC_HIDE_BOX)->GetSafeHwnd()).SetCheck(m_initial ? BST_CHECKED : BST_UNCHECKED);
  setDirty(false);
  return TRUE;
}

bool CAdvCondPropPage::shownHidden() const {
  return GetSafeHwnd() ? CButton(GetDlgItem(IDC_HIDE_BOX)->GetSafeHwnd()).GetCheck() == BST_CHECKED : m_initial;
}

void CAdvCondPropPage::setHidden(bool hidden) {
  CPosLayout* layout = m_sizing ? m_sizing->getLayout() : nullptr;
  if (!layout) return;
  layout->members |= CPosLayout::M_HIDDEN;
  if (hidden) layout->flags |= CPosLayout::F_HIDDEN;
  else layout->flags &= ~CPosLayout::F_HIDDEN;
  if (GetSafeHwnd()) CButton(GetDlgItem(IDC_HIDE_BOX)->GetSafeHwnd()).SetCheck(hidden ? BST_CHECKED : BST_UNCHECKED);
  else m_initial = hidden;
  m_sizing->setDirty(true);
  m_sizing->setApplyAnyway();
}

void CAdvCondPropPage::OnHideBox() {
  setHidden(CButton(GetDlgItem(IDC_HIDE_BOX)->GetSafeHwnd()).GetCheck() == BST_CHECKED);
}

void CAdvCondPropPage::clearFormat() {
  CPosLayout* layout = m_sizing ? m_sizing->getLayout() : nullptr;
  if (!layout) return;
  m_sizing->setDirty(true);
  layout->flags &= ~CPosLayout::F_HIDDEN;
  if (GetSafeHwnd()) CButton(GetDlgItem(IDC_HIDE_BOX)->GetSafeHwnd()).SetCheck(BST_UNCHECKED);
}

void CAdvCondPropPage::useSelection(XProperty* property) {
  auto* layout = dynamic_cast<CPosLayout*>(property);
  if (!layout) return;
  const bool hidden = (layout->flags & CPosLayout::F_HIDDEN) != 0;
  if (hidden != shownHidden()) setHidden(hidden);
}
