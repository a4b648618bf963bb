#include "platform/gdi/MetafileHandles.h"

#include <algorithm>
#include <cstring>

#include "platform/AtomicFile.h"
#include "platform/CString.h"
#include "platform/gdi/MetafileInfo.h"
#include "platform/gdi/WmfPlayer.h"

HENHMETAFILE SetEnhMetaFileBits(UINT size, const BYTE* data) {
  Gdiplus::MetafileHeader header;
  if (!data || !CMetafileInfo::IsEmf(data, size) || !CMetafileInfo::Read(data, size, header)) return nullptr;
  return new HENHMETAFILE__{std::vector<uint8_t>(data, data + size)};
}

UINT GetEnhMetaFileBits(HENHMETAFILE emf, UINT size, BYTE* data) {
  if (!emf) return 0;
  const UINT needed = UINT(emf->bytes.size());
  if (!data) return needed;
  if (size < needed) return 0;
  std::copy(emf->bytes.begin(), emf->bytes.end(), data);
  return needed;
}

UINT GetEnhMetaFileHeader(HENHMETAFILE emf, UINT size, ENHMETAHEADER* header) {
  Gdiplus::MetafileHeader info;
  if (!emf || !CMetafileInfo::Read(emf->bytes.data(), emf->bytes.size(), info) || !info.IsEmf()) return 0;
  if (!header) return info.EmfHeader.nSize;
  if (size < sizeof(ENHMETAHEADER)) return 0;
  *header = info.EmfHeader;
  return info.EmfHeader.nSize;
}

HENHMETAFILE CopyEnhMetaFileW(HENHMETAFILE emf, const WCHAR* path) {
  if (!emf) return nullptr;
  if (path && !CAtomicFile::Write(ToUtf8(path), emf->bytes)) return nullptr;
  return new HENHMETAFILE__{emf->bytes};
}

BOOL DeleteEnhMetaFile(HENHMETAFILE emf) {
  if (!emf) return FALSE;
  delete emf;
  return TRUE;
}

HENHMETAFILE SetWinMetaFileBits(UINT size, const BYTE* data) {
  Gdiplus::MetafileHeader header;
  HMETAFILE records = SetMetaFileBitsEx(size, data);
  if (!records) return nullptr;
  DeleteMetaFile(records);
  if (!CMetafileInfo::Read(data, size, header)) return nullptr;
  std::vector<uint8_t> emf;
  if (!CWmfPlayer::ToEmf(std::vector<uint8_t>(data, data + size), header, emf)) return nullptr;
  return SetEnhMetaFileBits(UINT(emf.size()), emf.data());
}

HMETAFILE SetMetaFileBitsEx(UINT size, const BYTE* data) {
  if (!data || size < 18) return nullptr;
  uint32_t key;
  std::memcpy(&key, data, 4);
  if (!CMetafileInfo::IsWmf(data, size) || key == PLACEABLE_KEY) return nullptr;
  return new HMETAFILE__{std::vector<uint8_t>(data, data + size)};
}

UINT GetMetaFileBitsEx(HMETAFILE wmf, UINT size, BYTE* data) {
  if (!wmf) return 0;
  const UINT needed = UINT(wmf->bytes.size());
  if (!data) return needed;
  if (size < needed) return 0;
  std::copy(wmf->bytes.begin(), wmf->bytes.end(), data);
  return needed;
}

HMETAFILE CopyMetaFileW(HMETAFILE wmf, const WCHAR* path) {
  if (!wmf) return nullptr;
  if (path && !CAtomicFile::Write(ToUtf8(path), wmf->bytes)) return nullptr;
  return new HMETAFILE__{wmf->bytes};
}

BOOL DeleteMetaFile(HMETAFILE wmf) {
  if (!wmf) return FALSE;
  delete wmf;
  return TRUE;
}
