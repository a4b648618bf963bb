#include "wizard/publish/CPbCoverPage.h"

#include <QWidget>
#include <iterator>

#include "PubKit/PubParams.h"
#include "ZT5Wizard/CPublishManager.h"
#include "ZTChart/elements/chart/CDataInterfaceHolder.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/Menu.h"
#include "platform/ui/WindowStyles.h"
#include "vlx/XProject.h"

namespace {

constexpr UINT IDS_COVER_INSTRUCTION = 4136;

using V = CPbCoverPage;
constexpr DLGITEMTEMPLATE kCPbCoverPageItems[] = {
    {EDlgItemKind::Button, V::IDC_INCLUDE, u"&Include Cover Page", 7, 4, 120, 10, BS_AUTOCHECKBOX | WS_TABSTOP},
    {EDlgItemKind::Button, V::IDC_SETTINGS, u"Cover Settings:", 7, 16, 378, 150, BS_GROUPBOX},
    {EDlgItemKind::Text, V::IDC_TEXT_LABEL, u"Cover page text :", 13, 28, 120, 8, 0},
    {EDlgItemKind::Edit, V::IDC_TEXT, u"", 13, 38, 200, 104, ES_MULTILINE | WS_BORDER | WS_TABSTOP},
    {EDlgItemKind::Button, V::IDC_AUTOTEXT, u"&AutoText", 13, 148, 60, 14, BS_PUSHBUTTON | WS_TABSTOP},
    {EDlgItemKind::Button, V::IDC_FONT, u"&Font...", 78, 148, 50, 14, BS_PUSHBUTTON | WS_TABSTOP},
    {EDlgItemKind::Text, V::IDC_PREVIEW, u"", 220, 28, 158, 134, 0},
};
constexpr DLGTEMPLATE kCPbCoverPageTemplate = {V::IDD, u"Cover", WS_CHILD | DS_CONTROL, 392, 170, u"MS Shell Dlg", 8, kCPbCoverPageItems,
                                   std::size(kCPbCoverPageItems)};

struct AutoTextItem {
  UINT command;
  const WCHAR* text;
  EAutoTextTag tag;
};
constexpr AutoTextItem kAutoText[] = {
    {32759, u"Current T&ime", aatTime},
    {32760, u"&Today", aatToday},
    {32761, u"&Created", aatCreated},
    {32762, u"&Modified", aatModified},
    {32763, u"&Last Printed", aatLastPrinted},
    {32764, u"Refreshe&d", aatRefreshed},
    {32765, u"&Author", aatAuthor},
    {32766, u"Author &E-mail", aatEMail},
    {32767, u"&File Name", aatFile},
    {32768, u"Pat&h", aatPath},
};

}  // namespace

BEGIN_MESSAGE_MAP(CPbCoverPage, CPbDivisionTab)
ON_EN_CHANGE(CPbCoverPage::IDC_TEXT, OnTextChanged)
ON_BN_CLICKED(CPbCoverPage::IDC_AUTOTEXT, OnAutoText)
ON_BN_CLICKED(CPbCoverPage::IDC_FONT, OnFont)
ON_COMMAND_RANGE(CPbCoverPage::ID_FIRST_AUTOTEXT, CPbCoverPage::ID_LAST_AUTOTEXT, InsertAutoText)
END_MESSAGE_MAP()

// The fields show the values of the project's first sub-chart.
CPbCoverPage::CPbCoverPage(CPublishManager* manager, CPbDivChartPg* division)
    : CPbDivisionTab(kCPbCoverPageTemplate, manager, division, kItemCover, IDS_COVER_INSTRUCTION, IDC_FONT) {
  if (XProject* project = manager->GetXProject()) project->GetFirstSubChart(&m_subChart);
}

BOOL CPbCoverPage::OnInitDialog() {
  CPbDivisionTab::OnInitDialog();
  m_text.SubclassDlgItem(IDC_TEXT, this);
  m_preview.CreateInPlaceOf(this, IDC_PREVIEW);
  CTextStyle style;
  if (CDataInterfaceHolder& data = m_publish->GetDataInterface(); data && data->GetCoverPageFont(style))
    m_preview.SetStyle(style);
  const DWORD mask = m_text.SetEventMask(ENM_NONE);
  CString rtf, title;
  if (m_job.GetCoverPageTitleRTF(rtf) && !rtf.IsEmpty()) {
    m_text.SetRTFText(rtf);
    m_text.ExposeTags(m_subChart.get());
  } else {
    m_job.GetPageTitle(kItemCover, title);
    m_text.SetText(title);
  }
  ShowPreviewText();
  const long end = m_text.GetTextLength();
  m_text.SetSel(end, end);
  m_text.SetEventMask(mask | ENM_CHANGE | ENM_PROTECTED);
  return TRUE;
}

BOOL CPbCoverPage::OnSetActive() {
  if (!CPbDivisionTab::OnSetActive()) return FALSE;
  m_preview.SetLandscape(m_job.IsLandscape());
  m_preview.Redraw();
  return TRUE;
}

void CPbCoverPage::EnableControls(bool included) {
  for (const int id : {int(IDC_SETTINGS), int(IDC_TEXT), int(IDC_TEXT_LABEL), int(IDC_AUTOTEXT)})
    GetDlgItem(id)->EnableWindow(included);
  m_preview.EnableWindow(included);
  EnableFont();
  m_preview.SetIncluded(included);
  m_preview.Redraw();
}

void CPbCoverPage::ShowPreviewText() {
  CString text;
  m_text.GetText(text);
  m_preview.SetText(text);
  m_preview.Redraw();
}

void CPbCoverPage::OnTextChanged() { ShowPreviewText(); }

void CPbCoverPage::OnFont() {
  EditFont(pubparam::CoverPageFont, [this](const CTextStyle& style) {
    m_preview.SetStyle(style);
    m_preview.Redraw();
  });
}

void CPbCoverPage::OnAutoText() {
  CMenu menu;
  menu.CreatePopupMenu();
  for (const AutoTextItem& item : kAutoText) menu.AppendMenu(MF_STRING, item.command, item.text);
  const QWidget* button = GetDlgItem(IDC_AUTOTEXT)->GetSafeHwnd();
  const QPoint below = button->mapToGlobal(QPoint(0, button->height()));
  menu.TrackPopupMenu(TPM_LEFTALIGN, below.x(), below.y(), this);
}

void CPbCoverPage::InsertAutoText(UINT command) {
  for (const AutoTextItem& item : kAutoText) {
    if (item.command != command) continue;
    if (!m_lineBreakAdded) {
      const long end = m_text.GetTextLength();
      m_text.SetSel(end, end);
      m_text.ReplaceSel(u"\r", TRUE);
      m_lineBreakAdded = true;
    }
    m_text.InsertTag(item.tag, m_subChart.get());
  }
}

// The publishers print the cover's plain text: it is stored with the rich text, as shown.
void CPbCoverPage::StoreText() {
  if (!IsIncluded()) return;
  m_job.Load();
  CString shown;
  m_text.GetText(shown);
  m_job.SetPageTitle(kItemCover, shown);
  long start = 0, end = 0;
  m_text.GetSel(start, end);
  const DWORD mask = m_text.SetEventMask(ENM_NONE);
  m_text.ReplaceTagsValues();
  CString stored;
  m_text.GetRTFText(stored);
  m_job.SetCoverPageTitleRTF(stored);
  m_job.Save();
  m_text.ExposeTags(m_subChart.get());
  m_text.SetSel(start, end);
  m_text.SetEventMask(mask);
}
