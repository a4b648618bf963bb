// Settings buffers come back from parameter stores and project files. The input is read as a
// sequence of values, each preceded by a byte that picks its kind; every value read is appended
// to a second buffer, which must then hold exactly the bytes consumed.
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "FuzzSupport.h"
#include "ZTChart/elements/chart/CDataBuffer.h"

namespace {

bool ReadOne(CDataBuffer& in, CDataBuffer& out, BYTE kind) {
  switch (kind % 4) {
    case 0: {
      int32_t value = 0;
      if (!in.ReadLong(value)) return false;
      out.AppendData(&value, 4);
      return true;
    }
    case 1: {
      CString text(u"kept");
      const bool read = in.ReadString(text);
      FuzzCheck(read || text == u"kept", "a failed read changed its text");
      if (read) out.AppendString(text);
      return read;
    }
    case 2: {
      std::string text = "kept";
      const bool read = in.ReadString(text);
      FuzzCheck(read || text == "kept", "a failed read changed its text");
      if (read) out.AppendData(text.c_str(), static_cast<int>(text.size() + 1));
      return read;
    }
    default: {
      BYTE block[8];
      if (!in.ReadData(block, kind % 9)) return false;
      out.AppendData(block, kind % 9);
      return true;
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 1 << 20) return 0;
  CDataBuffer in, out;
  in.CopyFrom(data, static_cast<int>(size));
  in.BeginRead();
  BYTE kind = 0;
  while (in.ReadByte(kind)) {
    out.AppendData(&kind, 1);
    if (!ReadOne(in, out, kind)) break;
  }
  std::unique_ptr<BYTE[]> copy;
  int length = 0;
  out.CopyBuffer(copy, length);
  FuzzCheck(out.GetSize() <= static_cast<int>(size) && std::memcmp(copy.get(), data, out.GetSize()) == 0,
            "the values read are not the bytes consumed");
  return 0;
}
