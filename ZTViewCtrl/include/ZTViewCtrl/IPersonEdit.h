#pragma once
// What the Profile panel asks of the host to change the person or position it shows: each change
// is an undo step of the active chart view's document.
#include "platform/Types.h"

class XChField;
class XVariant;
namespace vlx {
class XObj;
}

class IPersonEdit {
public:
  virtual ~IPersonEdit() = default;
  // The object's field of that definition takes the value; false when it did not.
  virtual bool changePersonField(vlx::XObj* object, LONG fieldId, const XVariant& value) = 0;
  // The Hyperlink Properties dialog over the field; false when nothing can edit it.
  virtual bool editFieldHyperlink(XChField* field) = 0;
  // The picture (null: none) goes into the object's field of that definition.
  virtual bool setPersonPicture(vlx::XObj* object, vlx::XObj* picture, LONG fieldId) = 0;
};
