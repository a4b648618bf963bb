#pragma once
// The header record of a project record stream: flags, file type and version, the current
// hierarchy's keys and range, the descriptive texts, the product name and the password block.
#include "VLZtxx/CProjectFileInfo.h"
#include "platform/ByteIO.h"

namespace ZTX {

constexpr WORD kHeaderTag = 0x0004;
constexpr DWORD kFlagEnciphered = 0x0010;
constexpr DWORD kFlagCompressed = 0x4000;
constexpr DWORD kFlagPreview = 0x8000;
constexpr size_t kHeaderFixed = 24;

// The body as written: the password block stays empty, so no password lies in the file beside
// the copy it protects.
void WriteHeaderBody(CByteWriter& out, DWORD flags, const CProjectFileInfo& info);

// A probe takes the file information only; reading the whole file takes the password block too
// and keeps the flags of the copy and the preview.
enum class EHeaderRead { kProbe, kWholeFile };

// Takes what the body holds, item by item while each fits; flags and fixed part only from 24
// bytes on. A password block that runs past the body is passed over. Answers the header's own
// flags.
DWORD ReadHeaderBody(const BYTE* body, size_t length, CProjectFileInfo& info, EHeaderRead read = EHeaderRead::kProbe);

}  // namespace ZTX
