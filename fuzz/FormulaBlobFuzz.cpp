// Formula blobs come from project files: any bytes are read within their length, and a record
// that was read writes a blob that reads back to the same blob.
#include <cstdint>
#include <vector>

#include "FuzzSupport.h"
#include "VLZtxx/FormulaServices.h"

namespace {

std::vector<char> Blob(CFormula6& formula) {
  std::vector<char> bytes(static_cast<size_t>(XSerializeFormula(&formula, nullptr, 0, nullptr)));
  XSerializeFormula(&formula, bytes.data(), 0, nullptr);
  return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0 || size > 1 << 20) return 0;
  std::vector<char> input(data, data + size);
  CFormula6 formula;
  const int left = XSerializeFormula(&formula, input.data(), static_cast<int>(input.size()), nullptr);
  FuzzCheck(left >= -1 && left < static_cast<int>(size), "the reader reported more bytes than it was given");
  if (left < 0) return 0;
  std::vector<char> written = Blob(formula);
  CFormula6 again;
  FuzzCheck(XSerializeFormula(&again, written.data(), static_cast<int>(written.size()), nullptr) == 0,
            "a written blob did not read back whole");
  FuzzCheck(Blob(again) == written, "a written blob read back differently");
  return 0;
}
