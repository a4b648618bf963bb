#pragma once
// The class creator of a data class constructed from (owner, key).
#include "objects/core/CDataHolder.h"
#include "objects/properties/LoadOrder.h"

namespace vlx {

template <class T, LONG ClassId>
class TCreator : public CDataHolder::Creator {
public:
  TCreator() : Creator(ClassId) {}
  bool Create(CDataUnknown* owner, LONG key, XDataUnknown** out) override { return CreateObject<T>(owner, key, out); }
  XPtr<CDataUnknown> Make(CDataUnknown* owner, LONG key) override { return MakeObject<T>(owner, key); }
};

}  // namespace vlx
