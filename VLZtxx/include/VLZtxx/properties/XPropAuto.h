#pragma once
// A property that lives for its scope: others' AddRef/Release pairs never destroy it, and no
// release can, whatever the count does.
#include "VLZtxx/properties/CPropT.h"

template <class Prop>
class XPropAuto : public vlx::CScopedObj<Prop> {
public:
  explicit XPropAuto(LONG mask) { this->members = mask & Prop::kMaskLimit; }
};
