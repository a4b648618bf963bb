#include "wizard/CSelectRefresh.h"

#include <iterator>

#include "ZT5Wizard/CImportFieldTable.h"
#include "import/fields/FieldAccess.h"
#include "import/fields/ProjectFields.h"
#include "platform/ui/CheckListBox.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/WindowStyles.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XProject.h"

namespace {

constexpr DLGITEMTEMPLATE kSelectRefreshItems[] = {
    {EDlgItemKind::ListBox, CSelectRefresh::IDC_FIELDS, u"", 7, 7, 140, 120, LBS_NOTIFY | WS_BORDER | WS_TABSTOP},
    {EDlgItemKind::Button, IDOK, u"OK", 153, 7, 50, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
    {EDlgItemKind::Button, IDCANCEL, u"Cancel", 153, 25, 50, 14, BS_PUSHBUTTON | WS_TABSTOP},
};
constexpr DLGTEMPLATE kSelectRefreshTemplate{CSelectRefresh::IDD, u"Select Fields To Refresh",
                                DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME, 210, 134, u"MS Shell Dlg", 8,
                                kSelectRefreshItems, std::size(kSelectRefreshItems)};

}  // namespace

CSelectRefresh::CSelectRefresh(XProject* project, CImportFieldTable& fields, LONG uniqueFieldId, CWnd* parent)
    : CSizeDialog(kSelectRefreshTemplate, parent, false), m_pProject(project), m_fields(fields), m_uniqueFieldId(uniqueFieldId) {}

CSelectRefresh::~CSelectRefresh() = default;

BOOL CSelectRefresh::OnInitDialog() {
  CSizeDialog::OnInitDialog();
  m_list = std::make_unique<CCheckListBox>(GetDlgItem(IDC_FIELDS)->GetSafeHwnd());
  for (const XPtr<XChFieldDef>& field : ProjectFields(m_pProject)) {
    const LONG id = field->GetId();
    if (id == m_uniqueFieldId || m_fields.IsKindOpen(id)) continue;
    const int index = m_list->AddString(NameOf(field.get()));
    m_list->SetItemData(index, DWORD_PTR(id));
    m_list->SetCheck(index, m_fields.IsRefresh(id) ? 1 : 0);
  }
  return TRUE;
}

void CSelectRefresh::OnOK() {
  for (int i = 0; i < m_list->GetCount(); ++i) {
    const LONG id = LONG(m_list->GetItemData(i));
    if (FieldOf(m_pProject, id)) m_fields.SetRefresh(id, m_list->GetCheck(i) != 0);
  }
  CSizeDialog::OnOK();
}
