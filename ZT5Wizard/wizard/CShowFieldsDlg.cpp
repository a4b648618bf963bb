#include "wizard/CShowFieldsDlg.h"

#include <algorithm>
#include <iterator>
#include <set>
#include <utility>
#include <vector>

#include "ZT5Wizard/CCombineFields.h"
#include "ZTViewCtrl/UnicodeBoxes.h"
#include "import/fields/CListFiller.h"
#include "import/fields/FieldAccess.h"
#include "import/fields/ProjectFields.h"
#include "platform/ResModule.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/ListCtrl.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WindowStyles.h"
#include "vlx/XChFieldDef.h"
#include "wizard/CCodePageReciver.h"

namespace {

using D = CShowFieldsDlg;
constexpr DWORD kShowButton = BS_PUSHBUTTON | WS_TABSTOP;
constexpr DWORD kShowList = LBS_NOTIFY | LBS_EXTENDEDSEL | WS_BORDER | WS_TABSTOP;
constexpr int kShownPictureType = 5;
constexpr int kPlainHelp = 351, kFilterHelp = 314;
constexpr UINT IDS_ADD_TIP = 4168, IDS_REMOVE_TIP = 4237;

constexpr DLGITEMTEMPLATE kShowFieldsItems[] = {
    {EDlgItemKind::Text, -1, u"&Allowable:", 7, 7, 100, 8, 0},
    {EDlgItemKind::ListBox, D::IDC_ALLOWABLE, u"", 7, 17, 120, 90, kShowList},
    {EDlgItemKind::Button, D::IDC_ADD, u">", 133, 45, 20, 14, kShowButton},
    {EDlgItemKind::Button, D::IDC_REMOVE, u"<", 133, 65, 20, 14, kShowButton},
    {EDlgItemKind::Text, D::IDC_SHOW_LABEL, u"&Show:", 159, 7, 100, 8, 0},
    {EDlgItemKind::ListBox, D::IDC_SHOW, u"", 159, 17, 120, 90, kShowList},
    {EDlgItemKind::ListView, D::IDC_GRID, u"", 7, 113, 272, 90, LVS_REPORT | WS_BORDER | WS_TABSTOP},
    {EDlgItemKind::Button, IDOK, u"OK", 175, 209, 50, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
    {EDlgItemKind::Button, IDCANCEL, u"Cancel", 229, 209, 50, 14, kShowButton},
};
constexpr DLGTEMPLATE kShowFieldsTemplate{D::IDD, u"Show Fields", DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                                          286, 230, u"MS Shell Dlg", 8, kShowFieldsItems, std::size(kShowFieldsItems)};

bool IsPictureField(XChFieldDef* field) { return (int32_t(field->GetSchema()) & 0xFF) == kShownPictureType; }

}  // namespace

BEGIN_MESSAGE_MAP(CShowFieldsDlg, ETSLayoutDialog)
ON_BN_CLICKED(CShowFieldsDlg::IDC_ADD, OnAdd)
ON_BN_CLICKED(CShowFieldsDlg::IDC_REMOVE, OnRemove)
ON_LBN_SELCHANGE(CShowFieldsDlg::IDC_ALLOWABLE, OnSelectionChanged)
ON_LBN_SELCHANGE(CShowFieldsDlg::IDC_SHOW, OnSelectionChanged)
END_MESSAGE_MAP()

CShowFieldsDlg::CShowFieldsDlg(XProject* source, CCombineFields* shown, CWnd* parent, UINT captionId)
    : ETSLayoutDialog(kShowFieldsTemplate, parent), m_source(source), m_shown(shown), m_captionId(captionId) {}

CShowFieldsDlg::~CShowFieldsDlg() = default;

int CShowFieldsDlg::GetHelpID() {
  if (m_captionId == 0) return kPlainHelp;
  return m_captionId == IDS_FILTER_SHOW_FIELDS ? kFilterHelp : int(m_captionId);
}

BOOL CShowFieldsDlg::OnInitDialog() {
  ETSLayoutDialog::OnInitDialog();
  CString text;
  if (m_captionId != 0 && AfxLoadString(m_captionId, text)) SetWindowText(text);
  Layout().AddItem(IDC_SHOW_LABEL, 0.5, 0, 0.5, 0);
  Layout().AddRow({{IDC_ALLOWABLE, 1}, {IDC_SHOW, 1}}, 0, 1, 0, 0.5);
  Layout().AddItem(IDC_ADD, 0.5, 0.25, 0.5, 0.25);
  Layout().AddItem(IDC_REMOVE, 0.5, 0.25, 0.5, 0.25);
  Layout().AddItem(IDC_GRID, 0, 0.5, 1, 1);
  Layout().AddItem(IDOK, 1, 1, 1, 1);
  Layout().AddItem(IDCANCEL, 1, 1, 1, 1);
  UpdateLayout();
  m_allowable = std::make_unique<CUnicodeListBox>(GetDlgItem(IDC_ALLOWABLE)->GetSafeHwnd());
  m_show = std::make_unique<CUnicodeListBox>(GetDlgItem(IDC_SHOW)->GetSafeHwnd());
  m_grid = std::make_unique<CCPHolderCustomDrawListCtrl>(&m_decorModel, nullptr);
  m_grid->SubclassDlgItem(IDC_GRID, this);
  m_grid->SetExtendedStyle(m_grid->GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
  FillLists();
  EnableButtons();
  FillGrid();
  m_tips.Create(this);
  for (const auto& [id, tip] : {std::pair{IDC_ADD, IDS_ADD_TIP}, std::pair{IDC_REMOVE, IDS_REMOVE_TIP}})
    if (AfxLoadString(tip, text)) m_tips.AddTool(GetDlgItem(id), text);
  m_tips.Activate(TRUE);
  return TRUE;
}

// A shown field that is gone, or listed twice, is left out.
void CShowFieldsDlg::FillLists() {
  std::set<LONG> shown;
  for (const LONG id : m_shown->GetFields()) {
    const XPtr<XChFieldDef> field = FieldOf(m_source.get(), id);
    if (!field || !shown.insert(id).second) continue;
    m_show->SetItemData(m_show->AddString(NameOf(field.get())), DWORD_PTR(id));
  }
  std::vector<XPtr<XChFieldDef>> offered;
  for (const XPtr<XChFieldDef>& field : ProjectFields(m_source.get()))
    if (!IsPictureField(field.get()) && !shown.count(field->GetId())) offered.push_back(field);
  std::sort(offered.begin(), offered.end(), [](const XPtr<XChFieldDef>& a, const XPtr<XChFieldDef>& b) {
    return NameOf(a.get()).CompareNoCase(NameOf(b.get()).GetString()) < 0;
  });
  for (const XPtr<XChFieldDef>& field : offered)
    m_allowable->SetItemData(m_allowable->AddString(NameOf(field.get())), DWORD_PTR(field->GetId()));
}

void CShowFieldsDlg::FillGrid() {
  CCodePageReciver receiver(*m_grid);
  CListFiller(&receiver, m_source.get(), -1).Fill(nullptr, 0, false);
}

void CShowFieldsDlg::EnableButtons() {
  GetDlgItem(IDC_ADD)->EnableWindow(m_allowable->GetSelCount() > 0);
  GetDlgItem(IDC_REMOVE)->EnableWindow(m_show->GetSelCount() > 0);
}

void CShowFieldsDlg::MoveSelected(CUnicodeListBox& from, CUnicodeListBox& to, bool sorted) {
  std::vector<int> selected(size_t(std::max(from.GetSelCount(), 0)));
  if (selected.empty()) return;
  from.GetSelItems(int(selected.size()), selected.data());
  int moved = 0;
  for (const int index : selected) {
    const int at = index - moved;
    CString text;
    from.GetText(at, text);
    int place = to.GetCount();
    if (sorted) {
      for (int i = 0; i < to.GetCount(); ++i) {
        CString other;
        to.GetText(i, other);
        if (text.CompareNoCase(other.GetString()) < 0) {
          place = i;
          break;
        }
      }
    }
    const int added = to.InsertString(place, text);
    if (added == LB_ERR) return;
    to.SetItemData(added, from.GetItemData(at));
    from.DeleteString(at);
    ++moved;
  }
}

void CShowFieldsDlg::OnAdd() {
  MoveSelected(*m_allowable, *m_show, false);
  GetDlgItem(IDOK)->EnableWindow(m_show->GetCount() > 0);
  EnableButtons();
}

void CShowFieldsDlg::OnRemove() {
  MoveSelected(*m_show, *m_allowable, true);
  GetDlgItem(IDOK)->EnableWindow(m_show->GetCount() > 0);
  EnableButtons();
}

void CShowFieldsDlg::OnSelectionChanged() { EnableButtons(); }

// The same fields in the same order change nothing.
void CShowFieldsDlg::OnOK() {
  std::vector<LONG> ids;
  for (int i = 0; i < m_show->GetCount(); ++i) ids.push_back(LONG(m_show->GetItemData(i)));
  if (m_shown->IsEqual(ids)) {
    EndDialog(IDCANCEL);
    return;
  }
  m_shown->SetFields(ids);
  EndDialog(IDOK);
}
