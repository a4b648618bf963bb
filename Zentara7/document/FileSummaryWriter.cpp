#include "document/FileSummaryWriter.h"

#include <string>

#include "platform/FileProperties.h"

struct CFileSummaryWriter::SetTable {
  struct Entry {
    DWORD id;
    const char* attribute;
  };
  FMTID format;
  Entry entries[3];
};

namespace {

const CFileSummaryWriter::SetTable kSummarySets[] = {
    {FMTID_SummaryInformation,
     {{PIDSI_TITLE, "user.dublincore.title"}, {PIDSI_AUTHOR, "user.dublincore.creator"}, {PIDSI_COMMENTS, "user.xdg.comment"}}},
    {FMTID_DocSummaryInformation,
     {{PIDDSI_MANAGER, "user.dublincore.contributor"}, {PIDDSI_COMPANY, "user.dublincore.publisher"}, {0, nullptr}}},
};

}  // namespace

CFileSummaryWriter::CFileSummaryWriter(const CString& path) : m_storage(std::make_unique<CUserAttributeWriter>(path)) {
  if (!m_storage->IsOpen()) m_storage.reset();
}

CFileSummaryWriter::~CFileSummaryWriter() { Flush(); }

void CFileSummaryWriter::OpenSet(const FMTID& format) {
  Flush();
  if (!m_storage) return;
  for (const SetTable& set : kSummarySets)
    if (set.format == format) m_set = &set;
}

void CFileSummaryWriter::Flush() {
  if (m_set) {
    for (const auto& [id, text] : m_pending)
      for (const SetTable::Entry& entry : m_set->entries)
        // A file system without user attributes keeps none: the project still has the texts.
        if (entry.attribute && entry.id == id) m_storage->Write(entry.attribute, text);
  }
  m_pending.clear();
  m_set = nullptr;
}
