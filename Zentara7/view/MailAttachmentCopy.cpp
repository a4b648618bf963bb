#include "view/MailAttachmentCopy.h"

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <utility>

#include "document/ZentaraDoc.h"
#include "platform/UserFolders.h"

CMailAttachmentCopy::CMailAttachmentCopy(std::string folder, const CString& name)
    : m_folder(std::move(folder)), m_path(FromUtf8(m_folder + "/" + ToUtf8(name.str()))), m_name(name) {}

CMailAttachmentCopy::~CMailAttachmentCopy() {
  if (m_kept) return;
  std::error_code error;
  std::filesystem::remove_all(m_folder, error);
}

std::shared_ptr<CMailAttachmentCopy> CMailAttachmentCopy::Save(CZentaraDoc& document, int saveChoiceFlags) {
  const std::string path = ToUtf8(document.GetPathName().str());
  const std::string name = std::filesystem::path(path).filename().string();
  const std::string temporary = GetPrivateTempFolder();
  if (name.empty() || temporary.empty()) return nullptr;
  std::string folder = temporary + "/mail-XXXXXX";
  if (!mkdtemp(folder.data())) return nullptr;
  std::shared_ptr<CMailAttachmentCopy> copy(new CMailAttachmentCopy(folder, FromUtf8(name)));
  if (!document.SaveCopy(copy->GetPath(), saveChoiceFlags)) return nullptr;
  return copy;
}
