#pragma once
// Pictures as version-4 files write them: a run of picture records (0x85) holding the encoded
// picture, then the picture frame record (0x80) with its display size and placement.
#include <vector>

#include "VLZtxx/records/CPictureStyle.h"
#include "platform/Types.h"

namespace vlxpu {
class IPUPicture;
}

namespace ZTX {

class CWriter;

// The stored bytes of a picture kept as a JPEG file; empty for any other.
std::vector<BYTE> StoredJpeg(vlxpu::IPUPicture* picture);

// The picture's run in a form the format holds (a JPEG, a bitmap without its file header or a
// Windows metafile), then always its frame record. A picture of another kind, or a linked one, is
// written anew by the project's image provider; without one it has no run.
void WritePictureRecords(CWriter& writer, vlxpu::IPUPicture* picture, const CPictureStyle& style);

}  // namespace ZTX
