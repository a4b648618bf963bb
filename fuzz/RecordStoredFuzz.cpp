// Stored records come from project files: a block of any length is taken whole or refused, and a
// record that was read writes the same length again with its text buffers terminated.
#include <cstdint>

#include "FuzzSupport.h"
#include "VLZtxx/records/CAmountStyle.h"
#include "VLZtxx/records/CMoneyStyle.h"
#include "VLZtxx/records/CPosLayout.h"
#include "VLZtxx/records/CSubChartStyle.h"
#include "VLZtxx/records/CTextStyle.h"
#include "platform/ByteIO.h"

namespace {

template <class R>
void ReadBack(const uint8_t* data, size_t size) {
  R record;
  if (!record.ReadStored(data, size)) {
    FuzzCheck(size != R::StoredSize(), "a block of the stored size was refused");
    return;
  }
  CByteWriter out;
  record.WriteStored(out);
  FuzzCheck(out.Size() == size, "a record wrote another length than it read");
  R again;
  FuzzCheck(again.ReadStored(out.Data().data(), out.Size()), "a record did not read its own stored form");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ReadBack<CAmountStyle>(data, size);
  ReadBack<CMoneyStyle>(data, size);
  ReadBack<CPosLayout>(data, size);
  ReadBack<CSubChartStyle>(data, size);
  ReadBack<CTextStyle>(data, size);
  CMoneyStyle money;
  if (money.ReadStored(data, size)) FuzzCheck(money.currencySymbol[6] == 0, "an unterminated symbol");
  return 0;
}
