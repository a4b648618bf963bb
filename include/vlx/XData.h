#pragma once
// The data-object protocol: every persistent engine object (chart, position, field definition,
// format record ...) answers these three interfaces beside its root. The implementation bases are
// vlx::CDataUnknown, vlx::CDataHolded and vlx::CDataTNamed in the engine library.
//
// Names used elsewhere for the same operations are noted beside each one. Two readings are
// settled here: GetKey is the 32-bit identifier within the class and the 64-bit key is
// XObject::GetKey64; state bit 28 means "released" (the last-release hook ran) and bit 29
// "attached", never a changed mark or a save mark.
#include "platform/CString.h"
#include "platform/Types.h"
#include "vlx/XAction.h"
#include "vlx/XObj.h"

class XProject;
class XVariant;

// Identity and enumeration of a data object.
class XDataUnknown : public virtual vlx::XObj {
public:
  // The on-demand part of the state: bits 16-23 (0x10000 values, 0x20000 sub-objects still to be
  // loaded). Also called GetStateBits or GetMarks; not the marks of XObject::GetMarks (bits 8-15).
  virtual DWORD GetOnDemand() = 0;
  // Replaces bits 16-23 by mask & 0xFF0000. Also called SetStateBits or SetMarks.
  virtual void SetOnDemand(DWORD mask) = 0;
  // The class registry's id of the object's class; -1 for none.
  virtual LONG GetClassId() = 0;
  // The 32-bit key: the object's identifier within its class. Also called GetId; where other
  // code says GetKey for the 64-bit key, that is XObject::GetKey64.
  virtual LONG GetKey() = 0;
  // Enumerates the object into a visitor (also called the data iterator, XDataIterator).
  virtual void DoEnum(vlx::XAction* iterator) = 0;
};

// The receiver of XProped::GetProps: the property panel's analyser, which takes the filled
// properties one at a time through its second operation.
class IXPropAnalyzer {
public:
  virtual void prepareAnalyzer() = 0;
  virtual bool analyze(XProperty* property) = 0;

protected:
  ~IXPropAnalyzer() = default;
};

// The typed properties of a data object.
class XProped : public virtual vlx::XObj {
public:
  // Fills the property of the given variant number through the object's ReadProp.
  // Also called GetProperty(mode, property) or FillProperty.
  virtual bool GetProp(LONG variant, XProperty* property) = 0;
  // Hands each property kind of GetPropIds that the selector (may be null) admits, filled, to the
  // receiver's analyze. Also called GetProperties or parseProps.
  virtual void GetProps(LONG variant, IXPropAnalyzer* receiver, IXPropSelector* selector) = 0;
  // The object's property kinds in their order; returns their number (null and 0 for none).
  virtual LONG GetPropIds(const EXProperty** ids) = 0;
};

// The data object as a chart object: 64-bit key, project, name, value and marks.
class XObject : public virtual vlx::XObj {
public:
  // All bits set (-1 in both halves) means the object has no 64-bit key. Also called
  // XObject::GetKey; the 32-bit identifier is XDataUnknown::GetKey.
  virtual LONGLONG GetKey64() = 0;
  // State bit 31: not (or no longer) part of its owner.
  virtual bool IsDeleted() = 0;
  // The project the object belongs to, without an added reference.
  virtual XProject* GetProject() = 0;
  virtual bool HasName() = 0;
  // Also called the display text.
  virtual CString GetName() = 0;
  // The object's value, its on-demand values loaded first. Some code calls this GetName.
  virtual bool GetValue(XVariant* value) = 0;
  // Sets (on) or clears the marks given by mask & 0xFF00 (state bits 8-15); returns those bits as
  // they now stand. Also called SetFlags or SetUserFlag.
  virtual DWORD SetMarks(DWORD mask, bool on) = 0;
  // State bits 8-15. Also called GetFlags or GetUserFlags.
  virtual DWORD GetMarks() = 0;
};

namespace vlx {

// The action of a pass over a branch (CDataUnknown::forAllData): applied to each data object,
// the object before its children.
class XDataAction {
public:
  virtual void Apply(XDataUnknown* object) = 0;

protected:
  ~XDataAction() = default;
};

// The mapper of a pass that replaces shared format records: the record to refer to in place of
// the given one (the same one to keep it).
class XRecache {
public:
  virtual XDataUnknown* Recache(XDataUnknown* record) = 0;

protected:
  ~XRecache() = default;
};

}  // namespace vlx
