#include "files/GV5Reader.h"

#include <cstdint>
#include <cstring>

#include "files/CBytesFilter.h"
#include "files/CLoadStorage.h"
#include "files/ObjectStream.h"
#include "files/PayloadLayers.h"
#include "files/ProjectAccess.h"
#include "project/CProject.h"
#include "orgdata/HostAbort.h"
#include "vlx/XIFHolder.h"

namespace GV5 {
namespace {

constexpr long kChunk = 32768;
constexpr size_t kProbe = 56;

}  // namespace

bool CReader::readHead(bool& headerless) {
  BYTE magic[4];
  if (m_source->Read(magic, 4) != 4) return false;
  headerless = !CHeader::IsGlx(magic, 4);
  if (headerless) return true;
  // The head is short; its user list is bounded by the head reader.
  std::vector<BYTE> head(kFixedHead - 4);
  if (m_source->Read(head.data(), static_cast<long>(head.size())) != static_cast<long>(head.size())) return false;
  DWORD versionField = 0;
  std::memcpy(&versionField, head.data() + 4, 4);
  if (versionField == kExtendedVersion) {
    BYTE extension[8];
    if (m_source->Read(extension, 8) != 8) return false;
    head.insert(head.end(), extension, extension + 8);
    if (extension[4] == 0x30 && !extension[5] && !extension[6] && !extension[7]) {
      BYTE length[4];
      if (m_source->Read(length, 4) != 4) return false;
      DWORD n = 0;
      std::memcpy(&n, length, 4);
      head.insert(head.end(), length, length + 4);
      for (DWORD got = 0; got < n;) {
        BYTE piece[1024];
        const long want = static_cast<long>(std::min<DWORD>(sizeof piece, n - got));
        if (m_source->Read(piece, want) != want) return false;
        head.insert(head.end(), piece, piece + want);
        got += static_cast<DWORD>(want);
      }
    }
  }
  CByteReader in(head);
  return m_head.Read(in);
}

bool CReader::readPayload(std::vector<BYTE>& held, std::span<const BYTE>& payload) {
  DWORD size = 0;
  BYTE word[4];
  if (m_source->Read(word, 4) != 4) return false;
  std::memcpy(&size, word, 4);
  if (m_inMemory) {
    payload = m_inMemory->Take(size);
    return payload.size() == size;
  }
  // Grows with what arrives: a size field larger than the file allocates no more than the file.
  for (DWORD got = 0; got < size;) {
    const long want = static_cast<long>(std::min<DWORD>(kChunk, size - got));
    const size_t at = held.size();
    held.resize(at + static_cast<size_t>(want));
    if (m_source->Read(held.data() + at, want) != want) return false;
    got += static_cast<DWORD>(want);
  }
  payload = held;
  return true;
}

void CReader::readRest(std::vector<BYTE>& held, std::span<const BYTE>& rest) {
  if (m_inMemory) {
    rest = m_inMemory->Take(SIZE_MAX);
    return;
  }
  BYTE piece[kChunk];
  for (long got; (got = m_source->Read(piece, kChunk)) > 0;) held.insert(held.end(), piece, piece + got);
  rest = held;
}

int CReader::ReadInfo(CProjectFileInfo* info) {
  if (!info) return 0;
  bool headerless = false;
  if (!readHead(headerless) || headerless) {
    m_head = CHeader{};
    m_head.fileTypeWord = 7;
    m_head.version = 0x100F2;
  }
  m_head.FillInfo(*info);
  info->preview = CProjectFileInfo::Preview{};
  return 0;
}

int CReader::Read(vlx::XObj* target) {
  auto* project = dynamic_cast<vlx::CProject*>(target);
  if (!project) return kDamagedStream;
  bool headerless = false;
  std::vector<BYTE> held;
  std::span<const BYTE> payload;
  CString unlockedWith;
  if (!readHead(headerless)) return kDamagedStream;
  if (headerless) {
    readRest(held, payload);
  } else {
    if (!readPayload(held, payload)) return kDamagedStream;
    if (vlx::files::IsViewerFileType(static_cast<LONG>(m_head.fileTypeWord & 0xFFFF))) {
      if (held.empty()) held.assign(payload.begin(), payload.end());  // the layers come off in a copy of their own
      const int unpacked = vlx::files::UnpackLayers(held, m_head.protection != 0, true, project->GetIFHolder(),
                                                    static_cast<int>(m_head.protection), m_head.userList, &unlockedWith);
      if (unpacked != 0) return unpacked;
      payload = held;
    }
  }
  CLoadStorage storage(project);
  // The host is asked at the first step and then every so many: its answer comes through its
  // backing, and a step of the stream takes far less than a host waits for a stop.
  constexpr size_t kStepsPerQuestion = 64;
  const StopQuery stop{&storage.Unreadable(), [](void* host) { return vlx::ReaderAborted(static_cast<vlx::CProject*>(host)); },
                       project, kStepsPerQuestion};
  const int result = DecodeObjectStream(payload.data(), payload.size(), storage, stop);
  if (storage.Unreadable()) return kCannotRead;
  if (result == kAborted) return result;
  if (result != 0 || !storage.Complete() || storage.Unbalanced() || storage.Duplicated()) return kDamagedStream;
  // The password that opened the file stays with the project, held as its other passwords are, so
  // that the project saved again is protected as the file was.
  if (!unlockedWith.IsEmpty()) {
    XVariant password;
    password.SetString(unlockedWith.GetString());
    project->GetIdentity().SetFilePassword(password);
  }
  return 0;
}

int CReader::ReadBytes(std::vector<BYTE> bytes, vlx::XObj* target) {
  vlx::CBytesFilter filter(std::move(bytes));
  XPtr<XDataReader> reader;
  if (!Create(&filter, &reader, -1, nullptr)) return kDamagedStream;
  static_cast<CReader*>(reader.get())->m_inMemory = &filter;
  return reader->Read(target);
}

bool CReader::Create(XReadFilter* source, XDataReader** out, int kind, XSerializer*) {
  if (out) *out = nullptr;
  if (!out || kind < -1 || (kind > 0 && !vlx::files::IsViewerFileType(kind))) return false;
  const BYTE* bytes = nullptr;
  const long shown = source->Peek(&bytes);
  if (shown < 4) return false;
  if (!CHeader::IsHeaderless(bytes, static_cast<size_t>(shown))) {
    if (!CHeader::IsGlx(bytes, static_cast<size_t>(shown)) || static_cast<size_t>(shown) < kProbe) return false;
    DWORD word = 0, version = 0;
    std::memcpy(&word, bytes + 4, 4);
    std::memcpy(&version, bytes + 8, 4);
    if (version == kExtendedVersion) std::memcpy(&version, bytes + kFixedHead, 4);
    if ((word & 0xFFFF) < 1 || !CHeader::Acceptable(version)) return false;
  }
  *out = new CReader(source);
  (*out)->AddRef();
  return true;
}

}  // namespace GV5
