#include "publish/CShortcutConverter.h"

#include "PubKit/CPubDocStructure.h"
#include "VLZtxx/records/CTextStyle.h"
#include "ZT5Wizard/CWizardManager.h"
#include "import/manager/CPidManager.h"
#include "platform/CString.h"
#include "platform/ResModule.h"
#include "vlx/XProperty.h"

namespace {

constexpr int kImportSettings = 1159;
constexpr int kPublishSource = 1181;
constexpr int kOlderBinaryList = 1153;
constexpr int kOlderText = 1015;
constexpr BYTE kCentred = 0x1E;  // horizontal centre 6 and vertical centre 24
constexpr UINT kContentsTitle = 4138, kIndexTitle = 4141;
constexpr LONG kNotOffered = CTextStyle::M_ALIGN | CTextStyle::M_WORD_WRAP;

}  // namespace

bool CShortcutConverter::NeedsConversion() {
  return m_manager && m_manager->GetParamStringW(kImportSettings, -1).IsEmpty() &&
         m_manager->GetParamStringW(kPublishSource, -1).IsEmpty();
}

void CShortcutConverter::SetDefaultFont(XProperty* font) {
  auto* style = dynamic_cast<CTextStyle*>(font);
  if (!style) return;
  style->wordWrap = 0;
  style->align = kCentred;
  font->SetMembers(CTextStyle::kAllMembers);
  font->AllMembers &= ~kNotOffered;
  style->color = 0;
  style->font.lfWeight = 400;
  style->font.lfItalic = 0;
  style->font.lfUnderline = 0;
  style->font.lfHeight = 24;
  style->SetFaceName(u"Arial");
}

void CShortcutConverter::ClearBinarySetting() {
  if (m_manager) m_manager->PutParamBinary(kOlderBinaryList, 0, nullptr, -1);
}

void CShortcutConverter::ClearTextSetting() {
  if (m_manager) m_manager->PutParamStringW(kOlderText, nullptr, 0);
}

void CShortcutConverter::SetDefaultPageTitles() {
  if (!m_manager) return;
  CPidManager store(m_manager);
  CPubDocStructure job(m_manager->GetXProject());
  job.SetPidManager(&store);
  CString title;
  AfxLoadString(kContentsTitle, title);
  job.SetPageTitle(kItemContents, title);
  AfxLoadString(kIndexTitle, title);
  job.SetPageTitle(kItemIndex, title);
}
