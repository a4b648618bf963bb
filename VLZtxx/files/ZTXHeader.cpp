#include "files/ZTXHeader.h"

#include <string>

#include "files/Protection.h"

namespace ZTX {
namespace {

void countedText(CByteWriter& out, const CString& text) {
  out.U16(static_cast<WORD>(text.GetLength() + 1));
  for (const WCHAR unit : text.str()) out.U16(unit);
}

bool countedText(CByteReader& in, CString& text) {
  WORD count = 0;
  if (!in.U16(count) || count == 0 || in.Remaining() < size_t{count - 1u} * 2) return false;
  std::u16string units(count - 1u, u'\0');
  for (auto& unit : units) in.U16(reinterpret_cast<uint16_t&>(unit));
  text = units.c_str();
  return true;
}

// The block's base-85 text, taken only when the whole block lies within the body.
void passwordBlock(CByteReader& in, CString& password) {
  DWORD count = 0;
  if (!in.U32(count) || count > in.Remaining()) return;
  std::string text(count, '\0');
  in.Bytes(text.data(), count);
  password = ztxcrypt::DecodePassword(text);
}

}  // namespace

void WriteHeaderBody(CByteWriter& out, DWORD flags, const CProjectFileInfo& info) {
  out.U32(flags);
  out.U32(static_cast<DWORD>(info.fileType));
  out.U32(info.fileVersion);
  out.I32(info.key1);
  out.I32(info.key2);
  out.I32(info.key3);
  out.I32(info.range.first);
  out.I32(info.range.second);
  out.F64(info.range.from);
  out.F64(info.range.to);
  for (const CString& text : info.texts) countedText(out, text);
  countedText(out, info.range.text1);
  countedText(out, info.range.text2);
  out.U32(info.range.flags);
  countedText(out, info.productName);
  out.U32(0);
}

DWORD ReadHeaderBody(const BYTE* body, size_t length, CProjectFileInfo& info, EHeaderRead read) {
  if (length < kHeaderFixed) return 0;
  CByteReader in(body, length);
  DWORD flags = 0, type = 0;
  in.U32(flags);
  in.U32(type);
  in.U32(info.fileVersion);
  in.I32(info.key1);
  in.I32(info.key2);
  in.I32(info.key3);
  info.fileType = static_cast<LONG>(type);
  const bool whole = read == EHeaderRead::kWholeFile;
  info.flags |= flags & (whole ? kFlagEnciphered | kFlagCompressed | kFlagPreview : kFlagEnciphered);
  CProjectFileInfo::Range range;
  if (in.I32(range.first) && in.I32(range.second) && in.F64(range.from) && in.F64(range.to)) info.range = range;
  bool more = in.Ok();
  for (CString& text : info.texts) more = more && countedText(in, text);
  more = more && countedText(in, info.range.text1) && countedText(in, info.range.text2);
  if (!(more && in.U32(info.range.flags)) && info.fileVersion >= 0x111F2) info.range.flags = 3;
  more = more && countedText(in, info.productName);
  if (!more) CProjectFileInfo::GetProdName(info.productName, info.fileVersion, nullptr);
  if (more && whole) passwordBlock(in, info.password);
  return flags;
}

}  // namespace ZTX
