#pragma once
// The file's preview as a record stream carries it: the first picture after the header that
// fits in one picture record, handed to the file information as a picture file.
#include "VLZtxx/CProjectFileInfo.h"
#include "files/RecordStream.h"

namespace ZTX {

constexpr WORD kPreviewTag = 0x85;

// False, leaving the preview as it was, unless the record holds a whole picture.
bool TakePreview(const CRecord& record, CProjectFileInfo::Preview& preview);

}  // namespace ZTX
