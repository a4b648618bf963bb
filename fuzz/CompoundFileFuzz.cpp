// Compound files come from anywhere: the reader refuses a damaged layout or hands out its streams.
#include <cstdint>

#include "FuzzSupport.h"
#include "platform/Storage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  IStorage* storage = nullptr;
  const HRESULT result = StgOpenStorageOnMemory(data, size, &storage);
  FuzzCheck(SUCCEEDED(result) == (storage != nullptr), "a storage without success, or none with it");
  if (!storage) return 0;
  for (const WCHAR* name : {u"Contents", u"Project", u"Big"}) {
    IStream* stream = nullptr;
    if (storage->OpenStream(name, STGM_READ, &stream) != S_OK) continue;
    StreamBytes(stream);
    stream->Release();
  }
  storage->Release();
  return 0;
}
