#include "wizard/publish/CPbDivisionTab.h"

#include "VLZtxx/records/CTextStyle.h"
#include "ZT5Wizard/CPublishManager.h"
#include "ZT5Wizard/FormatSheets.h"
#include "ZTChart/elements/chart/CDataInterfaceHolder.h"
#include "platform/ResModule.h"
#include "platform/ui/Controls.h"
#include "sheets/CXPropPreviewUpdator.h"
#include "wizard/publish/CPbDivChartPg.h"

BEGIN_MESSAGE_MAP(CPbDivisionTab, CPropertyPage)
ON_BN_CLICKED(CPbDivisionTab::IDC_INCLUDE, OnInclude)
END_MESSAGE_MAP()

CPbDivisionTab::CPbDivisionTab(const DLGTEMPLATE& dialog, CPublishManager* manager, CPbDivChartPg* division,
                               EItemType item, UINT instruction, int fontButton)
    : CPropertyPage(dialog), m_publish(manager), m_division(division), m_pids(manager), m_job(manager->GetXProject()),
      m_item(item), m_instruction(instruction), m_fontButton(fontButton) {
  m_job.SetPidManager(&m_pids);
}

BOOL CPbDivisionTab::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  m_job.Load();
  return TRUE;
}

BOOL CPbDivisionTab::OnSetActive() {
  if (!CPropertyPage::OnSetActive()) return FALSE;
  m_job.Load();
  CString instruction;
  AfxLoadString(m_instruction, instruction);
  if (m_division) m_division->SetInstruction(instruction);
  const bool included = !m_job.IsItemExcluded(m_item);
  CButton(GetDlgItem(IDC_INCLUDE)->GetSafeHwnd()).SetCheck(included ? BST_CHECKED : BST_UNCHECKED);
  EnableControls(included);
  Recompute();
  return TRUE;
}

bool CPbDivisionTab::IsIncluded() const {
  return CButton(GetDlgItem(IDC_INCLUDE)->GetSafeHwnd()).GetCheck() == BST_CHECKED;
}

void CPbDivisionTab::EnableFont() {
  CWnd* font = GetSafeHwnd() ? GetDlgItem(m_fontButton) : nullptr;
  if (font) font->EnableWindow(IsIncluded() && !(m_division && m_division->UsesTemplate()));
}

void CPbDivisionTab::OnInclude() {
  const bool included = IsIncluded();
  m_job.ExcludeItem(m_item, !included);
  m_job.Save();
  EnableControls(included);
  Recompute();
}

void CPbDivisionTab::Recompute() { m_publish->GetDataInterface().UpdateInterface(); }

namespace {
constexpr UINT IDS_FONT_PROPERTIES = 4736;
}  // namespace

void EditJobFont(CPubDocStructure& job, LONG pid, CWnd* parent, const std::function<void(const CTextStyle&)>& changed) {
  XPtr<XProperty> font;
  if (!XCreateProp(&font, XP_TEXT) || !font) return;
  job.Load();
  if (!job.LoadFont(pid, font)) return;
  CStdPropList list;
  list.Add(font.get());
  const bool powerPoint = job.GetPublishTargetType() == kTargetPowerPoint;
  CXPropPreviewUpdator updator(
      &list,
      [&](CWnd*) {
        XProperty* edited = list.Find(XP_TEXT);
        auto* style = dynamic_cast<CTextStyle*>(edited);
        if (!style) return false;
        job.SaveFont(pid, edited);
        if (changed) changed(*style);
        return true;
      },
      parent, powerPoint);
  DoXPropSheetModal(&list, parent, 0, IDS_FONT_PROPERTIES, nullptr, 0, false, false);
}

void CPbDivisionTab::EditFont(LONG pid, const std::function<void(const CTextStyle&)>& changed) {
  EditJobFont(m_job, pid, this, [&](const CTextStyle& style) {
    Recompute();
    if (changed) changed(style);
  });
}
