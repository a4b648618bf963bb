#include "files/GV5Header.h"

#include <cstring>
#include <string>

#include "VLZtxx/TextHelpers.h"
#include "VLZtxx/files/Ascii85.h"
#include "files/Protection.h"

namespace GV5 {
namespace {

constexpr DWORD kUserListStored = 0x30;
// A user list longer than this is no list of this format.
constexpr DWORD kMaxUserList = 1u << 20;

}  // namespace

bool CHeader::IsGlx(const BYTE* bytes, size_t length) { return length >= 4 && std::memcmp(bytes, "glx", 4) == 0; }
bool CHeader::IsHeaderless(const BYTE* bytes, size_t length) { return length >= 4 && std::memcmp(bytes, "gv5", 4) == 0; }

bool CHeader::Acceptable(DWORD version) { return (version & 0xFF) == 0xF2 && (version < 0x700F3 || (version >> 16) == 7); }

void CHeader::Write(CByteWriter& out) const {
  out.Bytes("glx", 4);
  out.U32(fileTypeWord);
  const bool extended = protection != 0 || version >= kExtendedVersion;
  out.U32(extended ? kExtendedVersion : version);
  out.I32(key1);
  out.I32(key2);
  out.I32(key3);
  out.I32(range.first);
  out.I32(range.second);
  out.F64(range.from);
  out.F64(range.to);
  if (!extended) return;
  out.U32(version);
  out.U32(protection);
  if (protection != kUserListStored) return;
  XVariant prepared;
  nsAW::PreparePwdW(userList.GetString(), prepared);
  std::string text;
  nsPID::Ascii85Encode(prepared.GetBytes(), prepared.GetLength(), text);
  out.U32(static_cast<DWORD>(text.size()));
  out.Bytes(text.data(), text.size());
}

bool CHeader::Read(CByteReader& in) {
  DWORD versionField = 0;
  if (!in.U32(fileTypeWord) || !in.U32(versionField) || !in.I32(key1) || !in.I32(key2) || !in.I32(key3) ||
      !in.I32(range.first) || !in.I32(range.second) || !in.F64(range.from) || !in.F64(range.to))
    return false;
  version = versionField;
  protection = 0;
  if (versionField != kExtendedVersion) return true;
  if (!in.U32(version) || !in.U32(protection)) return false;
  if (protection != kUserListStored) return true;
  DWORD length = 0;
  if (!in.U32(length) || length > kMaxUserList || length > in.Remaining()) return false;
  std::string text(length, '\0');
  if (!in.Bytes(text.data(), length)) return false;
  userList = ztxcrypt::DecodePassword(text);
  return true;
}

void CHeader::FillInfo(CProjectFileInfo& info) const {
  info.fileType = static_cast<int16_t>(fileTypeWord & 0xFFFF);
  info.fileVersion = version;
  info.key1 = key1;
  info.key2 = key2;
  info.key3 = key3;
  info.range = CProjectFileInfo::Range{range.first, range.second, range.from, range.to, {}, {}, 0};
  info.flags = (info.flags & ~0xF0u) | protection;
  CProjectFileInfo::GetProdName(info.productName, version, nullptr);
}

}  // namespace GV5
