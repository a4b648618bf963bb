#pragma once
// The chart that a mail carries: a copy of the document saved under the document's file name into
// a folder of its own inside the program's private temporary folder. The folder goes with the last
// owner, so that the send job keeps it until the mail sender has read it.
#include <memory>

#include "platform/CString.h"

class CZentaraDoc;

class CMailAttachmentCopy {
public:
  // The saved copy; null when the document has no file name, or the folder or the save failed.
  static std::shared_ptr<CMailAttachmentCopy> Save(CZentaraDoc& document, int saveChoiceFlags);
  ~CMailAttachmentCopy();
  CMailAttachmentCopy(const CMailAttachmentCopy&) = delete;
  CMailAttachmentCopy& operator=(const CMailAttachmentCopy&) = delete;

  const CString& GetPath() const { return m_path; }
  const CString& GetName() const { return m_name; }
  // The copy outlives its owners: a mail client reads it when the user sends, after the mail
  // sender has ended. The private folder goes with the user's session.
  void Keep() { m_kept = true; }

private:
  CMailAttachmentCopy(std::string folder, const CString& name);

  std::string m_folder;
  CString m_path, m_name;
  bool m_kept = false;
};
