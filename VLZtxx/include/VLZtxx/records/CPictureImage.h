#pragma once
// The data of a picture: a file, an address or the bytes themselves (kind XP_PICTURE_IMAGE).
#include "VLZtxx/records/CStyleRecord.h"
#include "vlx/XVariant.h"

enum EImgStgType : int32_t { STG_NONE = 0, STG_FILE = 1, STG_URL = 2, STG_DATA = 3 };

class CPictureImage : public vlx::CStyleRecord<CPictureImage, 0, 0x1, false> {
public:
  enum EMember : LONG {
    M_PICTURE = 0x1,
  };

  EImgStgType storage = STG_NONE;  // all four members are field 0
  int32_t format = 0;  // comes with the bytes of a stored picture
  XVariant data;  // the bytes
  XVariant name;  // the path or address (a stored picture may carry one too)

  explicit CPictureImage(LONG requested = 0) : CStyleRecord(requested) {}

  // A record lacking a bit of the other becomes a copy of it; otherwise nothing changes.
  void CompleteFrom(const CPictureImage& other) {
    if (other.members & ~members) *this = other;
  }

  static std::span<const vlx::CFieldRule<CPictureImage>> Fields();
};
