#include "ZT5Wizard/DottedLineSetup.h"

#include "ZT5Wizard/FormatSheets.h"
#include "platform/ui/Controls.h"
#include "vlx/XPropAgent.h"
#include "wizard/CDMDataSettings.h"

namespace {
constexpr UINT kFormatCaption = 4646;
}  // namespace

BEGIN_MESSAGE_MAP(CDottedLineSetup, CHelpDlg)
ON_BN_CLICKED(CDottedLineSetup::IDC_IDENTIFY, OnBnClickedIncludeDotted)
ON_CBN_SELCHANGE(CDottedLineSetup::IDC_KEY, OnCbnSelchangeDottedLineField)
ON_BN_CLICKED(CDottedLineSetup::IDC_AUTO_UPDATE, OnBnClickedAutomaticallyUpdate)
ON_BN_CLICKED(CDottedLineSetup::IDC_SHOW, OnBnClickedShowCheck)
ON_BN_CLICKED(CDottedLineSetup::IDC_SHOW_CALLOUT, OnBnClickedShowCallout)
ON_BN_CLICKED(CDottedLineSetup::IDC_SHOW_MANAGERS_BOX, OnBnClickedShowManagers)
ON_BN_CLICKED(CDottedLineSetup::IDC_FORMAT, OnBnClickedFormat)
END_MESSAGE_MAP()

CDottedLineSetup::CDottedLineSetup(IApplyDottedLine* applier)
    : CHelpDlg(IDD, dynamic_cast<CWnd*>(applier)), m_pApplier(applier) {}

CDottedLineSetup::~CDottedLineSetup() = default;

bool CDottedLineSetup::checked(int id) const {
  CWnd* box = GetDlgItem(id);
  return box && CButton(box->GetSafeHwnd()).GetCheck() == BST_CHECKED;
}

void CDottedLineSetup::enable(int id, bool on) {
  if (CWnd* control = GetDlgItem(id)) control->EnableWindow(on);
}

LONG CDottedLineSetup::selectedId(int id) const {
  CWnd* control = GetDlgItem(id);
  if (!control) return -1;
  CComboBox combo(control->GetSafeHwnd());
  const int item = combo.GetCurSel();
  return item >= 0 ? LONG(combo.GetItemData(item)) : -1;
}

BOOL CDottedLineSetup::OnInitDialog() {
  CHelpDlg::OnInitDialog();
  m_bInitialising = true;
  CComboBox keys(GetDlgItem(IDC_KEY)->GetSafeHwnd()), first(GetDlgItem(IDC_SHOW_FIELD1)->GetSafeHwnd()),
      second(GetDlgItem(IDC_SHOW_FIELD2)->GetSafeHwnd());
  CButton identify(GetDlgItem(IDC_IDENTIFY)->GetSafeHwnd()), autoUpdate(GetDlgItem(IDC_AUTO_UPDATE)->GetSafeHwnd());
  CButton show(GetDlgItem(IDC_SHOW)->GetSafeHwnd()), callout(GetDlgItem(IDC_SHOW_CALLOUT)->GetSafeHwnd()),
      inBox(GetDlgItem(IDC_SHOW_MANAGERS_BOX)->GetSafeHwnd());
  LONG mode = -1;
  if (m_pApplier) {
    m_pApplier->InitKeyControls(&keys, &identify, &autoUpdate);
    m_pApplier->FillShowFieldCombo(&first, false);
    mode = m_pApplier->FillShowFieldCombo(&second, true);
  }
  switch (mode) {
    case 0: show.SetCheck(BST_CHECKED), callout.SetCheck(BST_CHECKED), inBox.SetCheck(BST_UNCHECKED); break;
    case 1: show.SetCheck(BST_UNCHECKED), callout.SetCheck(BST_CHECKED), inBox.SetCheck(BST_UNCHECKED); break;
    case 2: show.SetCheck(BST_CHECKED), inBox.SetCheck(BST_CHECKED), callout.SetCheck(BST_UNCHECKED); break;
    default: break;
  }
  OnCbnSelchangeDottedLineField();
  OnBnClickedIncludeDotted();
  m_bInitialising = false;
  // The focus starts two controls on from the first.
  for (int i = 0; i < 2; ++i) {
    PostMessage(WM_KEYDOWN, VK_TAB, 0);
    PostMessage(WM_KEYUP, VK_TAB, 0);
  }
  return TRUE;
}

void CDottedLineSetup::OnBnClickedIncludeDotted() {
  const bool identify = checked(IDC_IDENTIFY), show = checked(IDC_SHOW), callout = checked(IDC_SHOW_CALLOUT);
  enable(IDC_AUTO_UPDATE, identify);
  enable(IDC_KEY, identify);
  enable(IDC_SHOW_FIELD1, identify && show);
  enable(IDC_SHOW_FIELD2, identify && show);
  enable(IDC_FORMAT, identify && show && !callout);
  enable(IDC_SHOW, identify);
  enable(IDC_SHOW_CALLOUT, identify && show);
  enable(IDC_SHOW_MANAGERS_BOX, identify && show);
  CButton autoUpdate(GetDlgItem(IDC_AUTO_UPDATE)->GetSafeHwnd());
  const bool enabled = GetDlgItem(IDC_AUTO_UPDATE)->IsWindowEnabled();
  if (!m_bInitialising && !dynamic_cast<CDMDataSettings*>(m_pApplier))
    autoUpdate.SetCheck(enabled ? BST_CHECKED : BST_UNCHECKED);
  if (!enabled) autoUpdate.SetCheck(BST_UNCHECKED);
}

void CDottedLineSetup::OnCbnSelchangeDottedLineField() {
  const bool can = m_pApplier && m_pApplier->CanAutoUpdate(selectedId(IDC_KEY));
  enable(IDC_AUTO_UPDATE, can);
  if (!can) CButton(GetDlgItem(IDC_AUTO_UPDATE)->GetSafeHwnd()).SetCheck(BST_UNCHECKED);
}

void CDottedLineSetup::OnBnClickedShowCheck() {
  const bool show = checked(IDC_SHOW);
  enable(IDC_SHOW_CALLOUT, show);
  enable(IDC_SHOW_MANAGERS_BOX, show);
  enable(IDC_SHOW_FIELD1, show);
  enable(IDC_SHOW_FIELD2, show);
  enable(IDC_FORMAT, show && !checked(IDC_SHOW_CALLOUT));
}

void CDottedLineSetup::OnBnClickedShowCallout() {
  enable(IDC_SHOW_FIELD1, true);
  enable(IDC_SHOW_FIELD2, true);
  enable(IDC_FORMAT, false);
}

void CDottedLineSetup::OnBnClickedShowManagers() {
  enable(IDC_SHOW_FIELD1, true);
  enable(IDC_SHOW_FIELD2, true);
  enable(IDC_FORMAT, true);
}

void CDottedLineSetup::OnBnClickedFormat() {
  if (!m_pApplier) return;
  CStdPropList list;
  m_pApplier->FillFormatProperties(&list);
  DoXPropSheetModal(&list, this, 0, kFormatCaption, nullptr, 0, false, false);
}

void CDottedLineSetup::OnOK() {
  if (m_pApplier) {
    if (checked(IDC_IDENTIFY)) {
      const LONG key = selectedId(IDC_KEY);
      const bool autoUpdate = checked(IDC_AUTO_UPDATE) && key != -1;
      const LONG mode = !checked(IDC_SHOW) ? 1 : checked(IDC_SHOW_MANAGERS_BOX) ? 2 : 0;
      m_pApplier->Apply(key, autoUpdate, mode, selectedId(IDC_SHOW_FIELD1), selectedId(IDC_SHOW_FIELD2));
    } else {
      m_pApplier->Apply(-1, false, 0, -1, -1);
    }
  }
  CHelpDlg::OnOK();
}
