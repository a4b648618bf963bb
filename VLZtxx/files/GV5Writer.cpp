#include "files/GV5Writer.h"

#include <span>
#include <vector>

#include "files/CSaveStorage.h"
#include "files/GV5Header.h"
#include "files/ProjectAccess.h"
#include "files/PayloadLayers.h"
#include "files/Protection.h"
#include "vlx/XProject.h"

namespace GV5 {
namespace {

constexpr int kWriteFailed = 105;

DWORD versionOf(int kind) { return kind == 7 ? 0x111F2 : kind == 11 ? 0x603F2 : 0x700F2; }

// The protection kind of a password: a list of users when it holds line ends, one for each
// user; more than one user goes into the file so that the list can be checked on opening.
DWORD protectionOf(const CString& password, CString& userList) {
  int breaks = 0;
  for (const WCHAR unit : password.str()) breaks += unit == u'\r';
  if (breaks == 0) return 0x10;
  if (breaks <= 2) return 0x20;
  userList = password;
  return 0x30;
}

// The project's kind as this writer's version names it: a template keeps its template type in
// the high half. A copy that kept an older kind would be read back as a file of that version.
DWORD writtenTypeWord(DWORD projectWord, DWORD version) {
  EFileType kinds[4];
  CString name;
  CProjectFileInfo::GetProdName(name, version, kinds);
  const LONG type = static_cast<int16_t>(projectWord & 0xFFFF);
  if (vlx::files::IsProjectFileType(type)) return static_cast<DWORD>(kinds[0]);
  if (vlx::files::IsTemplateFileType(type)) return (projectWord & 0xFFFF0000u) | static_cast<DWORD>(kinds[1]);
  if (vlx::files::IsViewerFileType(type)) return static_cast<DWORD>(kinds[2]);
  return projectWord;
}

}  // namespace

CWriter::CWriter(XSaveFilter* output, int kind) : m_output(output), m_version(versionOf(kind)) {}

bool CWriter::GetErrors(XProject*, XIterator** errors) {
  if (errors) *errors = nullptr;
  return false;
}

int CWriter::Write(XProject* project) {
  if (!project || !m_output) return kWriteFailed;
  CHeader head;
  head.fileTypeWord = writtenTypeWord(vlx::files::FileTypeWord(project), m_version);
  head.version = m_version;
  CProjectFileInfo current;
  vlx::files::TakeCurrentHierarchy(project, current);
  head.key1 = current.key1, head.key2 = current.key2, head.key3 = current.key3;
  head.range = current.range;
  CString product;
  CProjectFileInfo::GetProdName(product, m_version, nullptr);
  CSaveStorage storage(head.fileTypeWord, product.GetString());
  if (!storage.Save(project, m_version)) return kWriteFailed;
  // A viewer file packs the stream in its layers; any other kind writes it from the storage.
  std::span<const BYTE> payload = storage.Bytes();
  std::vector<BYTE> packed;
  std::vector<BYTE> key;
  if (vlx::files::IsViewerFileType(static_cast<LONG>(head.fileTypeWord & 0xFFFF))) {
    if (vlx::files::PasswordKey(project, key)) head.protection = protectionOf(vlx::files::PasswordText(project), head.userList);
    if (head.protection == 0x30) {
      XVariant list;
      list.SetString(head.userList.GetString());
      ztxcrypt::PasswordKey(list, key);
    }
    packed = storage.TakeBytes();
    if (!vlx::files::PackLayers(packed, key)) return kWriteFailed;
    payload = packed;
  }
  CByteWriter out;
  head.Write(out);
  out.U32(static_cast<DWORD>(payload.size()));
  // The payload goes after its head as it is, not through another buffer.
  if (m_output->Write(out.Data().data(), static_cast<long>(out.Size())) < 0) return kWriteFailed;
  return m_output->Write(payload.data(), static_cast<long>(payload.size())) < 0 ? kWriteFailed : 0;
}

bool CWriter::Create(XSaveFilter* sink, XDataWriter** out, int kind, XSerializer*) {
  if (out) *out = nullptr;
  if (kind == 0) kind = 15;
  if (!out || !vlx::files::IsViewerFileType(kind)) return false;
  *out = new CWriter(sink, kind);
  (*out)->AddRef();
  return true;
}

}  // namespace GV5
