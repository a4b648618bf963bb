// File dialogs probe any file: the head readers fill the information or report a code.
#include <cstdint>

#include "FuzzFileHost.h"
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  IStream* stream = CMemoryStream::Create(std::vector<BYTE>(data, data + size));
  CStreamReadBytes source(stream);
  stream->Release();
  CProjectFileInfo info;
  const int code = XGetProjectInfo(&info, &source, 0xFF);
  FuzzCheck(code == 0 || info.fileType == eflAny, "a failed probe left a file type");
  return 0;
}
