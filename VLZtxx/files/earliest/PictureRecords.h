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

// The stored bytes of a picture kept as a JPEG file; empty for any other. The engine has no
// encoder of its own, so a picture of another kind is left out as one that cannot be saved.
std::vector<BYTE> StoredJpeg(vlxpu::IPUPicture* picture);

// The picture's run when it can be saved as a JPEG, then always its frame record.
void WritePictureRecords(CWriter& writer, vlxpu::IPUPicture* picture, const CPictureStyle& style);

}  // namespace ZTX
