// The framework's mail command: the document's copy handed to the desktop's mail program.
#include <stdlib.h>

#include <filesystem>
#include <mutex>
#include <string>
#include <system_error>
#include <vector>

#include "platform/UserFolders.h"
#include "platform/ui/CmdTarget.h"
#include "platform/ui/DesktopOpener.h"
#include "platform/ui/Frame.h"
#include "platform/ui/MessageBox.h"

namespace {

// The folders of the copies handed to the mail program, removed when the program ends.
class CMailFolders {
public:
  ~CMailFolders() {
    std::error_code error;
    for (const std::string& folder : m_folders) std::filesystem::remove_all(folder, error);
  }
  // A new folder only the user may enter; empty when it cannot be made.
  std::string Make() {
    const std::string temporary = GetPrivateTempFolder();
    if (temporary.empty()) return {};
    std::string folder = temporary + "/send-XXXXXX";
    if (!mkdtemp(folder.data())) return {};
    const std::lock_guard<std::mutex> lock(m_lock);
    m_folders.push_back(folder);
    return folder;
  }

private:
  std::mutex m_lock;
  std::vector<std::string> m_folders;
};

CMailFolders& MailFolders() {
  static CMailFolders folders;
  return folders;
}

}  // namespace

void CDocument::OnFileSendMail() {
  // Only the file name: a title never names a folder.
  const std::string path = ToUtf8((m_strPathName.IsEmpty() ? m_strTitle : m_strPathName).str());
  const std::string name = std::filesystem::path(path).filename().string();
  const std::string folder = name.empty() || name == "." || name == ".." ? std::string() : MailFolders().Make();
  const CString copy = FromUtf8(folder + "/" + name);
  if (folder.empty() || !OnSaveDocument(copy.GetString())) {
    AfxMessageBox(u"The document could not be saved for the mail; nothing was sent.", MB_ICONEXCLAMATION);
    return;
  }
  if (!AfxComposeMailWithDesktop(copy))
    AfxMessageBox(u"Send Mail failed to send message: the desktop has no mail program that took it.", MB_ICONEXCLAMATION);
}

void CDocument::OnUpdateFileSendMail(CCmdUI* ui) { ui->Enable(AfxDesktopHasMail()); }
