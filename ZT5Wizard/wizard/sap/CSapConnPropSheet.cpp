#include "ZT5Wizard/CSapConnPropSheet.h"

#include <filesystem>

#include "DBAdapters/DefinitionFile.h"
#include "ZT5Wizard/SapConnectionKeys.h"
#include "platform/StringArguments.h"
#include "platform/ui/MessageBox.h"
#include "wizard/sap/CSapPropPage.h"
#include "wizard/sap/CSapResultPage.h"

namespace {

constexpr char16_t kOverwriteQuestion[] = u"%s\r\nalready exists. Do you want to overwrite it?";
constexpr char16_t kSaveFailed[] = u"Failed to save file %s";

}  // namespace

CSapConnPropSheet::CSapConnPropSheet(CWizardManager* manager, UINT captionId, bool backOnFirstPage, const CString& path, CWnd* parent,
                                     UINT selectPage)
    : CHelpPropertySheet(captionId, parent, selectPage, kHelpId),
      m_connection(std::make_unique<CSapPropPage>(*this, path)),
      m_result(std::make_unique<CSapResultPage>(*this)),
      m_backOnFirstPage(backOnFirstPage),
      m_manager(manager) {
  AddPage(m_connection.get());
  AddPage(m_result.get());
  SetWizardMode();
}

CSapConnPropSheet::~CSapConnPropSheet() = default;

void CSapConnPropSheet::StripFileName(CString& path) {
  const int last = std::max(path.ReverseFind(u'/'), path.ReverseFind(u'\\'));
  path = last < 0 ? CString() : path.Left(last + 1);
}

bool CSapConnPropSheet::SaveFile(const CString& path, bool withPassword, bool askOverwrite, bool withDeleteTempFiles) {
  std::error_code error;
  if (askOverwrite && std::filesystem::exists(ToUtf8(path.str()), error) &&
      AfxMessageBox(FillArguments(kOverwriteQuestion, {path}).GetString(), MB_YESNO | MB_ICONQUESTION) != IDYES)
    return false;
  dbadapter::CIniFile file;
  m_connection->WriteTo(file, withPassword || m_result->IsSavePassword());
  if (withDeleteTempFiles)
    file.GetSection(sapkeys::kQuery)->Append({sapkeys::kDeleteTempFiles, m_result->IsDeleteTempFiles() ? u"True" : u"False"});
  if (file.Save(path)) return true;
  AfxMessageBox(FillArguments(kSaveFailed, {path}).GetString(), MB_OK | MB_ICONERROR);
  return false;
}
