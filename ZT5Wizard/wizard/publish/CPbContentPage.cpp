#include "wizard/publish/CPbContentPage.h"

#include <iterator>

#include "PubKit/PubParams.h"
#include "ZT5Wizard/CPublishManager.h"
#include "ZTChart/elements/chart/PrintElements.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/WindowStyles.h"

namespace {

constexpr UINT IDS_CONTENTS_INSTRUCTION = 4137;

using C = CPbContentPage;
constexpr DLGITEMTEMPLATE kCPbContentPageItems[] = {
    {EDlgItemKind::Button, C::IDC_INCLUDE, u"&Include Contents Page", 7, 4, 120, 10, BS_AUTOCHECKBOX | WS_TABSTOP},
    {EDlgItemKind::Button, C::IDC_SETTINGS, u"Contents Settings:", 7, 16, 378, 150, BS_GROUPBOX},
    {EDlgItemKind::Button, C::IDC_FONT, u"&Font...", 13, 28, 50, 12, BS_PUSHBUTTON | WS_TABSTOP},
    {EDlgItemKind::Text, C::IDC_PREVIEW, u"", 70, 28, 308, 132, 0},
};
constexpr DLGTEMPLATE kCPbContentPageTemplate = {C::IDD, u"Contents", WS_CHILD | DS_CONTROL, 392, 170, u"MS Shell Dlg", 8, kCPbContentPageItems,
                                   std::size(kCPbContentPageItems)};

}  // namespace

BEGIN_MESSAGE_MAP(CPbContentPage, CPbDivisionTab)
ON_BN_CLICKED(CPbContentPage::IDC_FONT, OnFont)
END_MESSAGE_MAP()

CPbContentPage::CPbContentPage(CPublishManager* manager, CPbDivChartPg* division)
    : CPbDivisionTab(kCPbContentPageTemplate, manager, division, kItemContents, IDS_CONTENTS_INSTRUCTION, IDC_FONT) {}

BOOL CPbContentPage::OnInitDialog() {
  CPbDivisionTab::OnInitDialog();
  m_element = new CZTContent(m_publish->GetDataInterface());
  m_preview.Create(this, IDC_PREVIEW, m_element);
  return TRUE;
}

BOOL CPbContentPage::OnSetActive() {
  if (!CPbDivisionTab::OnSetActive()) return FALSE;
  m_preview.ReloadPrintInfo();
  Relayout();
  return TRUE;
}

void CPbContentPage::Relayout() {
  if (m_element) m_element->Layout();
  m_preview.Redraw();
}

// The contents' entries take the level-1 font; deeper levels keep their own.
void CPbContentPage::OnFont() {
  EditFont(pubparam::Contents1Font, [this](const CTextStyle&) { Relayout(); });
}

void CPbContentPage::EnableControls(bool included) {
  GetDlgItem(IDC_SETTINGS)->EnableWindow(included);
  EnableFont();
  m_preview.Enable(included);
}
