#pragma once
// Notices a field definition sends to its project around a change of its type word, its role or
// the option bit 8; the project passes them on to the objects that depend on field definitions.
// Objects that take no interest do not implement it. Persons, offices, boxes and field values,
// which a project holds by the thousand, take the notices from their holders without it.
#include "platform/Types.h"

class XDataUnknown;

namespace vlx {

class XFieldNotices {
public:
  virtual void OnFieldKindChanging(XDataUnknown* fieldDef, LONG newWord) = 0;
  virtual void OnFieldKindChanged(XDataUnknown* fieldDef, LONG oldWord) = 0;
  virtual void OnFieldRoleChanging(XDataUnknown* fieldDef, LONG newRole) = 0;
  virtual void OnFieldRoleChanged(XDataUnknown* fieldDef, LONG oldRole) = 0;
  virtual void OnFieldOptionChanging(XDataUnknown* fieldDef) = 0;
  virtual void OnFieldOptionChanged(XDataUnknown* fieldDef) = 0;

protected:
  ~XFieldNotices() = default;
};

// A call on the notices, made into one on any object: objects that take no notices are passed over.
template <class F>
auto FieldNoticeTo(F&& call) {
  return [call](auto* receiver) {
    if (auto* notices = dynamic_cast<XFieldNotices*>(receiver)) call(*notices);
  };
}

}  // namespace vlx
