#include "VLZtxx/CProjectFileInfo.h"

namespace {

struct ProductVersion {
  DWORD version;
  const WCHAR* name;
  int firstKind;
};

constexpr ProductVersion kVersions[] = {
    {0x100F2, u"Zentara 4QX(or previous)", 1}, {0x101F2, u"Zentara 5.0", 5},  {0x110F2, u"Zentara 5.1", 5},
    {0x111F2, u"Zentara 5.1.5", 5},            {0x600F2, u"Zentara 6.0", 9},  {0x601F2, u"Zentara 6.01", 9},
    {0x602F2, u"Zentara 6.02", 9},             {0x603F2, u"Zentara 6.03", 9}, {0x700F2, u"Zentara 7.0", 13},
};

}  // namespace

void CProjectFileInfo::ResetHead() {
  fileType = eflAny;
  fileVersion = 0xF2;
  key1 = key2 = key3 = -1;
  preview = Preview{};
}

void CProjectFileInfo::CopyTo(CProjectFileInfo& out, int mask) const {
  out.flags = flags;
  out.fileType = fileType;
  out.productName = productName;
  if (mask & kMaskVersion) out.fileVersion = fileVersion;
  if (mask & kMaskKeys) {
    out.key1 = key1;
    out.key2 = key2;
    out.range = range;
  }
  if (mask & kMaskThirdKey) out.key3 = key3;
  if (mask & kMaskPreview) out.preview = preview;
  if (mask & kMaskTexts) {
    for (int i = 0; i < 5; ++i) out.texts[i] = texts[i];
    out.password = password;
  }
}

const WCHAR* CProjectFileInfo::GetProdName(CString& name, DWORD version, EFileType kinds[4]) {
  const WCHAR* found = u"Zentara Future Edition";
  int first = 13;
  for (const ProductVersion& entry : kVersions)
    if (entry.version >= version) {
      found = entry.name;
      first = entry.firstKind;
      break;
    }
  name = found;
  if (kinds)
    for (int i = 0; i < 4; ++i) kinds[i] = static_cast<EFileType>(first + i);
  return name.GetString();
}
