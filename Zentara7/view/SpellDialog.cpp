#include "view/SpellDialog.h"

#include <algorithm>
#include <iterator>

#include "VLZtxx/records/CDrawingStyle.h"
#include "ZTChart/elements/chart/CZTElement.h"
#include "document/ZTEditSelection.h"
#include "platform/ui/CheckListBox.h"
#include "platform/ui/Controls.h"
#include "platform/ui/WindowStyles.h"
#include "vlx/XChDrawing.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XData.h"
#include "vlx/XIterator.h"
#include "vlx/XProject.h"

namespace {

constexpr DWORD kSpellDialogStyle = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;

constexpr DLGITEMTEMPLATE kSpellItems[] = {
    {EDlgItemKind::ListBox, CSpellDialog::IDC_FIELDS, u"", 7, 18, 130, 90, WS_BORDER | WS_VSCROLL | WS_TABSTOP},
    {EDlgItemKind::Text, CSpellDialog::IDC_STATIC_1496, u"", 7, 7, 130, 8, 0},
    {EDlgItemKind::Button, CSpellDialog::IDC_INCLUDE_TEXTS, u"Spell Check text &objects", 7, 114, 130, 10,
     BS_AUTOCHECKBOX | WS_TABSTOP},
    {EDlgItemKind::Button, -1, u"Check what:", 144, 7, 90, 52, BS_GROUPBOX},
    {EDlgItemKind::Button, CSpellDialog::IDC_ENTIRE_CHART, u"Entire &chart", 150, 19, 80, 10,
     BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP},
    {EDlgItemKind::Button, CSpellDialog::IDC_ACTIVE_SUBCHART, u"Active &sub-chart", 150, 31, 80, 10, BS_AUTORADIOBUTTON},
    {EDlgItemKind::Button, CSpellDialog::IDC_SELECTION, u"Sel&ection", 150, 43, 80, 10, BS_AUTORADIOBUTTON},
    {EDlgItemKind::Button, IDOK, u"OK", 144, 94, 90, 14, BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP},
    {EDlgItemKind::Button, IDCANCEL, u"Cancel", 144, 111, 90, 14, BS_PUSHBUTTON | WS_TABSTOP},
};
constexpr DLGTEMPLATE kSpellTemplate = {CSpellDialog::IDD, u"Spelling", kSpellDialogStyle, 241, 132, u"MS Sans Serif", 8,
                                        kSpellItems, std::size(kSpellItems)};

constexpr LONG kPictureSubtype = 6;

// The drawing subtype of a free object: plain (0), picture (6) or comment (7).
LONG DrawingSubtype(vlx::XObj* object) {
  auto* drawing = dynamic_cast<XChDrawing*>(object);
  CDrawingStyle style(CDrawingStyle::M_DRAWING_TYPE);
  if (!drawing || !drawing->GetDrawingStyle(style)) return 0;
  return style.drawingType == 6 || style.drawingType == 7 ? style.drawingType : 0;
}

}  // namespace

CSpellDialog::CSpellDialog(XProject* project, CZTEditSelection* selection, CWnd* parent)
    : CHelpDlg(kSpellTemplate, parent), m_project(project), m_selection(selection) {}

bool CSpellDialog::IsFieldChecked(LONG fieldDefId) const {
  return std::find(m_checkedFields.begin(), m_checkedFields.end(), fieldDefId) != m_checkedFields.end();
}

bool CSpellDialog::Checked(int id) const { return CButton(GetDlgItem(id)->GetSafeHwnd()).GetCheck() == BST_CHECKED; }

void CSpellDialog::Check(int id, bool on) {
  CButton(GetDlgItem(id)->GetSafeHwnd()).SetCheck(on ? BST_CHECKED : BST_UNCHECKED);
}

void CSpellDialog::ProposeScope() {
  auto notSelection = [this] {
    GetDlgItem(IDC_SELECTION)->EnableWindow(FALSE);
    Check(IDC_ACTIVE_SUBCHART, true);
  };
  auto showSelection = [&] {
    if (m_selection && m_selection->IsShowSelection()) Check(IDC_SELECTION, true);
    else notSelection();
  };
  if (!m_selection) return notSelection();
  CZTElementList free(false);
  m_selection->GetFreeObjects(free);
  bool picture = false, examined = false;
  for (CZTElement* element : free) {
    examined = true;
    const LONG subtype = DrawingSubtype(element->GetXObj());
    if (subtype == kPictureSubtype) {
      picture = true;
    } else if (subtype != 0 && subtype != 1) {
      picture = false;
      break;
    }
  }
  if (examined && !picture) return showSelection();
  // A picture alone has no text: the selection counts only with boxes.
  if (!m_selection->IsPositions()) return notSelection();
  showSelection();
}

BOOL CSpellDialog::OnInitDialog() {
  CHelpDlg::OnInitDialog();
  ProposeScope();
  Check(IDC_INCLUDE_TEXTS, m_includeTexts != 0);
  CCheckListBox fields(GetDlgItem(IDC_FIELDS)->GetSafeHwnd());
  XPtr<XIterator> definitions;
  if (m_project) m_project->EnumFieldDefs(&definitions);
  for (XPtr<vlx::XObj> item; definitions && definitions->GetNext(&item);) {
    auto* definition = dynamic_cast<XChFieldDef*>(item.get());
    if (!definition || (definition->GetType() != eftText && definition->GetType() != eftName)) continue;
    auto* named = dynamic_cast<XObject*>(item.get());
    const int index = fields.AddString(named ? named->GetName().GetString() : u"");
    if (index < 0) continue;
    fields.SetItemData(index, DWORD_PTR(definition->GetId()));
    fields.SetCheck(index, IsFieldChecked(definition->GetId()) ? 1 : 0);
  }
  return TRUE;
}

void CSpellDialog::OnOK() {
  if (Checked(IDC_ENTIRE_CHART)) m_scope = kEntireChart;
  else if (Checked(IDC_ACTIVE_SUBCHART)) m_scope = kActiveSubChart;
  else if (Checked(IDC_SELECTION)) m_scope = kSelection;
  m_includeTexts = Checked(IDC_INCLUDE_TEXTS) ? 1 : 0;
  m_checkedFields.clear();
  CCheckListBox fields(GetDlgItem(IDC_FIELDS)->GetSafeHwnd());
  for (int index = 0; index < fields.GetCount(); ++index)
    if (fields.GetCheck(index)) m_checkedFields.push_back(LONG(fields.GetItemData(index)));
  CHelpDlg::OnOK();
}
