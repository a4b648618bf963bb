// Windows-metafile bits handed to the clipboard: any input gives no metafile or a whole enhanced
// metafile, without a crash, a hang or a read out of bounds.
#include "FuzzSupport.h"
#include "ZtCommon/CopyUtils.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  HENHMETAFILE emf = CopyUtils::GetEnhMetafileFromWmlFileBits(std::vector<BYTE>(data, data + size));
  if (emf) {
    ENHMETAHEADER header{};
    FuzzCheck(GetEnhMetaFileHeader(emf, sizeof header, &header) != 0, "a metafile without its header was made");
    DeleteEnhMetaFile(emf);
  }
  return 0;
}
