#include "sheets/CSpacePg.h"

#include <algorithm>
#include <iterator>

#include "ZTChart/elements/chart/CZTSelection.h"
#include "ZTChart/view/CZTView.h"
#include "ZTViewCtrl/RegSettings.h"
#include "ZTViewCtrl/Unit.h"
#include "platform/ResModule.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/WindowStyles.h"

namespace {

using SpaceIds = CSpacePg;
constexpr DWORD kSpaceEdit = ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;
constexpr DWORD kSpaceRadio = BS_AUTORADIOBUTTON | WS_TABSTOP;
constexpr DLGITEMTEMPLATE kSpaceItems[] = {
    {EDlgItemKind::Button, -1, u"&Manager spacing:", 7, 7, 200, 40, BS_GROUPBOX},
    {EDlgItemKind::Edit, SpaceIds::IDC_MANAGER_LINE, u"", 15, 20, 40, 12, kSpaceEdit},
    {EDlgItemKind::UpDown, SpaceIds::IDC_FIRST_SPIN, u"", 55, 20, 10, 12, 0},
    {EDlgItemKind::Edit, SpaceIds::IDC_LINE_SUBORDINATES, u"", 110, 20, 40, 12, kSpaceEdit},
    {EDlgItemKind::UpDown, SpaceIds::IDC_FIRST_SPIN + 1, u"", 150, 20, 10, 12, 0},
    {EDlgItemKind::Button, -1, u"&Co-worker spacing:", 7, 52, 200, 40, BS_GROUPBOX},
    {EDlgItemKind::Edit, SpaceIds::IDC_SIDE_BY_SIDE, u"", 15, 65, 40, 12, kSpaceEdit},
    {EDlgItemKind::UpDown, SpaceIds::IDC_FIRST_SPIN + 2, u"", 55, 65, 10, 12, 0},
    {EDlgItemKind::Edit, SpaceIds::IDC_ABOVE_EACH_OTHER, u"", 110, 65, 40, 12, kSpaceEdit},
    {EDlgItemKind::UpDown, SpaceIds::IDC_FIRST_SPIN + 3, u"", 150, 65, 10, 12, 0},
    {EDlgItemKind::Button, -1, u"&Group spacing:", 7, 97, 200, 40, BS_GROUPBOX},
    {EDlgItemKind::Edit, SpaceIds::IDC_GROUPS, u"", 15, 110, 40, 12, kSpaceEdit},
    {EDlgItemKind::UpDown, SpaceIds::IDC_LAST_SPIN, u"", 55, 110, 10, 12, 0},
    {EDlgItemKind::Button, -1, u"Apply to:", 7, 142, 200, 40, BS_GROUPBOX},
    {EDlgItemKind::Button, SpaceIds::IDC_ENTIRE_CHART, u"Entire ch&art", 15, 154, 80, 10, kSpaceRadio | WS_GROUP},
    {EDlgItemKind::Button, SpaceIds::IDC_ACTIVE_SUB_CHART, u"Ac&tive sub-chart", 100, 154, 90, 10, kSpaceRadio},
    {EDlgItemKind::Button, SpaceIds::IDC_SELECTION, u"&Selection", 15, 167, 80, 10, kSpaceRadio},
    {EDlgItemKind::Button, SpaceIds::IDC_RESTORE_DEFAULTS, u"Restore &Defaults", 7, 190, 70, 14, BS_PUSHBUTTON | WS_TABSTOP},
    {EDlgItemKind::Button, IDOK, u"OK", 103, 190, 50, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
    {EDlgItemKind::Button, IDCANCEL, u"Cancel", 157, 190, 50, 14, BS_PUSHBUTTON | WS_TABSTOP},
};
constexpr DLGTEMPLATE kSpaceTemplate = {CSpacePg::IDD, u"Spacing (in inches)",
                                        DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, 214, 210, u"MS Shell Dlg", 8,
                                        kSpaceItems, std::size(kSpaceItems)};

constexpr UINT IDS_SPACING_IN_MM = 4398;
constexpr int kEditIds[SpaceIds::kValueCount] = {SpaceIds::IDC_MANAGER_LINE, SpaceIds::IDC_LINE_SUBORDINATES, SpaceIds::IDC_SIDE_BY_SIDE,
                                          SpaceIds::IDC_ABOVE_EACH_OTHER, SpaceIds::IDC_GROUPS};
constexpr LONG kValueBits[SpaceIds::kValueCount] = {CSpacingStyle::M_TOP_SPACING, CSpacingStyle::M_BOTTOM_SPACING,
                                             CSpacingStyle::M_HORIZ_SPACING, CSpacingStyle::M_VERT_SPACING,
                                             CSpacingStyle::M_GRP_DISTANCE};
constexpr double kDefaultSpacing[SpaceIds::kValueCount] = {11 / 72.0, 11 / 72.0, 11 / 72.0, 7 / 72.0, 11 / 72.0};
constexpr double kSpacingSpinStep = 0.05;
constexpr int kInches = 0, kMillimetres = 4;

}  // namespace

BEGIN_MESSAGE_MAP(CSpacePg, CDialogBasedProp)
ON_CONTROL_RANGE(EN_CHANGE, CSpacePg::IDC_MANAGER_LINE, CSpacePg::IDC_GROUPS, OnValueChanged)
ON_NOTIFY_RANGE(UDN_DELTAPOS, CSpacePg::IDC_FIRST_SPIN, CSpacePg::IDC_LAST_SPIN, OnSpin)
ON_BN_CLICKED(CSpacePg::IDC_ENTIRE_CHART, OnEntireChart)
ON_BN_CLICKED(CSpacePg::IDC_ACTIVE_SUB_CHART, OnNarrowScope)
ON_BN_CLICKED(CSpacePg::IDC_SELECTION, OnNarrowScope)
ON_BN_CLICKED(CSpacePg::IDC_RESTORE_DEFAULTS, OnRestoreDefaults)
END_MESSAGE_MAP()

CSpacePg::CSpacePg(XProperty* property, CWnd* parent) : CDialogBasedProp(kSpaceTemplate, parent), m_property(property) {
  if (m_property) m_work = *m_property;
}

int CSpacePg::indexOfEdit(UINT id) {
  const auto* found = std::find(std::begin(kEditIds), std::end(kEditIds), int(id));
  return found == std::end(kEditIds) ? -1 : int(found - std::begin(kEditIds));
}

double& CSpacePg::valueAt(int index) {
  double* values[kValueCount] = {&m_work.topSpacing, &m_work.bottomSpacing, &m_work.horizSpacing, &m_work.vertSpacing,
                                 &m_work.grpDistance};
  return *values[index];
}

double CSpacePg::shown(double inches) const {
  if (m_metric) CUnit(kInches).Convert(inches, kMillimetres);
  return inches;
}

double CSpacePg::typed(double value) const {
  if (m_metric) CUnit(kInches).ConvertBack(value, kMillimetres);
  return value;
}

bool CSpacePg::isChecked(int id) const { return CButton(GetDlgItem(id)->GetSafeHwnd()).GetCheck() == BST_CHECKED; }

void CSpacePg::enableGroupSpacing(bool enable) {
  GetDlgItem(IDC_GROUPS)->EnableWindow(enable);
  GetDlgItem(IDC_LAST_SPIN)->EnableWindow(enable);
}

BOOL CSpacePg::OnInitDialog() {
  CDialogBasedProp::OnInitDialog();
  m_metric = InternationalOption(u"iMeasure") == u"0";
  if (m_metric) {
    CString caption;
    AfxLoadString(IDS_SPACING_IN_MM, caption);
    SetWindowText(caption);
  }
  for (int i = 0; i < kValueCount; ++i) m_edits[i].SubclassDlgItem(kEditIds[i], this);
  // Opened elsewhere than on a chart view, the dialog starts as for an empty selection.
  auto* view = dynamic_cast<CZTView*>(m_pParentWnd);
  CZTSelection* selection = view ? view->GetSelection() : nullptr;
  if (!selection || selection->IsEmpty()) {
    CButton(GetDlgItem(IDC_ENTIRE_CHART)->GetSafeHwnd()).SetCheck(BST_CHECKED);
    GetDlgItem(IDC_SELECTION)->EnableWindow(FALSE);
  } else {
    CButton(GetDlgItem(IDC_SELECTION)->GetSafeHwnd()).SetCheck(BST_CHECKED);
    enableGroupSpacing(false);
  }
  for (int i = 0; i < kValueCount; ++i)
    if (m_work.members & kValueBits[i]) m_edits[i].SetValue(shown(valueAt(i)));
  m_initialised = true;
  return TRUE;
}

void CSpacePg::OnValueChanged(UINT id) {
  const int index = indexOfEdit(id);
  if (!m_initialised || m_inChange || index < 0) return;
  m_inChange = true;
  m_work.members |= kValueBits[index];
  SetModified(true);
  valueAt(index) = typed(m_edits[index].GetValue());
  const int end = m_edits[index].GetWindowText().GetLength();
  m_edits[index].SetSel(end, end);
  m_inChange = false;
}

// The up arrow asks for -1 and widens the spacing.
void CSpacePg::OnSpin(UINT id, NMHDR* header, LRESULT* result) {
  *result = 0;
  const int index = int(id) - IDC_FIRST_SPIN;
  if (!m_initialised || index < 0 || index >= kValueCount) return;
  const double step = reinterpret_cast<NMUPDOWN*>(header)->iDelta < 0 ? kSpacingSpinStep : -kSpacingSpinStep;
  m_edits[index].SetValue(std::max(0.0, m_edits[index].GetValue() + step));
}

void CSpacePg::OnEntireChart() {
  if (!m_initialised) return;
  SetModified(true);
  enableGroupSpacing(true);
}

void CSpacePg::OnNarrowScope() {
  if (!m_initialised) return;
  SetModified(true);
  m_work.members &= ~CSpacingStyle::M_GRP_DISTANCE;
  enableGroupSpacing(false);
}

void CSpacePg::OnRestoreDefaults() {
  for (int i = 0; i < kValueCount; ++i) m_edits[i].SetValue(shown(kDefaultSpacing[i]));
  GetDlgItem(IDC_MANAGER_LINE)->SetFocus();
}

bool CSpacePg::doApply() {
  if (!m_property) return false;
  m_scope = isChecked(IDC_SELECTION) ? eamSelection : isChecked(IDC_ENTIRE_CHART) ? eamChart : eamSubChart;
  for (int i = 0; i < kValueCount; ++i)
    if (m_edits[i].GetWindowText().IsEmpty()) m_work.members &= ~kValueBits[i];
  static_cast<CSpacingStyle&>(*m_property) = m_work;
  return true;
}
