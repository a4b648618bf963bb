#pragma once
// Handles of enhanced and Windows metafiles and the GDI functions over them. A handle owns the
// metafile's bytes; Delete* frees it.
#include <cstdint>
#include <vector>

#include "platform/gdi/GdiTypes.h"

struct HENHMETAFILE__ {
  std::vector<uint8_t> bytes;
};
struct HMETAFILE__ {
  std::vector<uint8_t> bytes;
};
using HENHMETAFILE = HENHMETAFILE__*;
using HMETAFILE = HMETAFILE__*;

// Null when the bytes are not a well-formed enhanced (Windows) metafile header.
HENHMETAFILE SetEnhMetaFileBits(UINT size, const BYTE* data);
UINT GetEnhMetaFileBits(HENHMETAFILE emf, UINT size, BYTE* data);
UINT GetEnhMetaFileHeader(HENHMETAFILE emf, UINT size, ENHMETAHEADER* header);
HENHMETAFILE CopyEnhMetaFileW(HENHMETAFILE emf, const WCHAR* path);
BOOL DeleteEnhMetaFile(HENHMETAFILE emf);
// Windows-metafile records (no placeable header) as an enhanced metafile; null when they are damaged.
HENHMETAFILE SetWinMetaFileBits(UINT size, const BYTE* data);
HMETAFILE SetMetaFileBitsEx(UINT size, const BYTE* data);
UINT GetMetaFileBitsEx(HMETAFILE wmf, UINT size, BYTE* data);
HMETAFILE CopyMetaFileW(HMETAFILE wmf, const WCHAR* path);
BOOL DeleteMetaFile(HMETAFILE wmf);
