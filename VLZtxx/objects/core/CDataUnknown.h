#pragma once
// The base of every persistent engine object: class id, key, owner, state word, entering and
// leaving the owner, on-demand parts and properties.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "objects/core/DataHeap.h"
#include "vlx/XData.h"
#include "vlx/XDataFactory.h"
#include "vlx/XIterator.h"
#include "vlx/XPtr.h"

class DataUseGuard;

namespace vlx {

struct CKeepAliveChain;

class XRecache;

class CDataUnknown : public XDataUnknown, public XProped, public XObject, public CObj {
public:
  // The state word.
  static constexpr DWORD kDeleted = 0x80000000;    // not (or no longer) part of its owner
  static constexpr DWORD kEntered = 0x40000000;    // set when the object starts entering its owner
  static constexpr DWORD kAttached = 0x20000000;   // accepted by the owner, keys registered
  static constexpr DWORD kReleased = 0x10000000;   // the last-release hook has run
  static constexpr DWORD kNeverParked = 0x08000000;  // never yet in the keep-alive map
  static constexpr DWORD kOnDemandValues = 0x10000;
  static constexpr DWORD kOnDemandChildren = 0x20000;
  static constexpr DWORD kOnDemandMask = 0xFF0000;
  static constexpr DWORD kMarksMask = 0xFF00;      // bits 0-7 are free for the derived classes
  static constexpr DWORD kInitialState = kDeleted | kNeverParked;
  static constexpr LONGLONG kNoKey64 = -1;

  // Takes the owner's factory; the owner holds no reference yet (it takes one when it accepts).
  CDataUnknown(CDataUnknown* owner, LONG key);
  ~CDataUnknown() override;
  CDataUnknown(const CDataUnknown&) = delete;
  CDataUnknown& operator=(const CDataUnknown&) = delete;

  // Data objects live on the private heap; no storage gives no object.
  static void* operator new(std::size_t size) noexcept { return DataHeapAlloc(size); }
  static void operator delete(void* block) { DataHeapFree(block); }


  // XDataUnknown
  DWORD GetOnDemand() override;
  void SetOnDemand(DWORD mask) override;
  LONG GetClassId() override;
  // The key and the two state checks below are read inline where the object's class is known.
  LONG GetKey() final { return m_key; }
  // The iterator sees exactly the visitor calls of Enumerate.
  void DoEnum(XAction* iterator) override;

  // The data object's own operations, overridden by the persistent classes.
  // Sets the released bit (28; never a changed mark). Also called ReleaseContents or MarkChanged.
  virtual void OnLastRelease();
  // Fills the property; by default empties it and answers false. Also called GetProperty,
  // FillProperty or XDataUnknown::GetProp.
  virtual bool ReadProp(XProperty* property, LONG variant);
  // Applies the property's set fields to the object. Also called SetProperty, AssignProperty or
  // PutProp. Callers that may meet values loaded on demand use CallWriteProp.
  virtual void WriteProp(XProperty* property);
  // The object's value, without on-demand loading (XObject::GetValue loads first).
  virtual bool GetValue(XVariant& value);
  // Callers that may meet values loaded on demand use CallSetValue.
  virtual void SetValue(const XVariant& value);
  // The related objects of a class; by default an empty iterator. Also called GetSubObjects or
  // EnumSubObjects (GetSubObjects below loads on-demand sub-objects first).
  virtual bool EnumRelated(LONG classId, XIterator** out);
  // Also called GetSubObject (GetSubObject below loads on-demand sub-objects first).
  virtual bool FindRelated(LONG classId, LONG key, XDataUnknown** out);
  // Sets one value by its id; the answer is class-specific (0 here). Also called SetProp.
  virtual LONG SetValueById(LONG valueId, const void* data, LONG length);
  // Points the value id at a shared format record the caller holds (null: none). By default the
  // record's key goes through SetValueById; objects that hold records override it to spare the
  // look-up of the record by its key.
  virtual void SetRecordById(LONG valueId, XDataUnknown* record);
  // Also called SetKey or ChangeKey; its meaning is the derived class's. The value is 32-bit
  // here; moving the 64-bit key is the non-virtual ChangeKey below.
  virtual void AcceptKeyValue(LONG value);
  // True while the attached bit (29) is clear. Also called IsMarked, or IsAlive in the opposite
  // sense; bit 29 is read as the attached bit, as Attach sets it.
  bool IsNotAttached() const { return !(m_state & kAttached); }
  // Sets the bit a marker walk clears; a deleted object stays detached.
  void Unmark() {
    if (!(m_state & kDeleted)) m_state |= kAttached;
  }
  // Enters the object into its owner and registers its keys; false when the owner refuses it.
  virtual bool Attach();
  // Drops the 64-bit key from the factory's index. Also called Drop; the persistent classes put
  // their deletion cascade here.
  virtual void DropKey();
  // Also called AddChild.
  virtual bool AcceptChild(CDataUnknown* child);
  // An owner takes the child out of its collection, runs Detach on it again (which parks the
  // child's ancestors) and then drops its collection's reference. Also called RemoveChild.
  virtual void ChildRemoved(CDataUnknown* child);
  // Hands the object's references, values and children to the visitor. Also called WriteObject.
  virtual void Enumerate(XAction* visitor) = 0;
  // The VisitChild calls of Enumerate alone, in its order, for walks that need no values. The
  // default runs the whole of Enumerate.
  virtual void EnumerateChildren(XAction* visitor);
  // Told when an object of a watched class is deleted or created. Also called OnDeleted /
  // OnCreated or OnObjectDeleted / OnObjectCreated.
  virtual void OnWatchedDeleted(XDataUnknown* deleted);
  virtual void OnWatchedCreated(XDataUnknown* created);
  // Passes each shared format record the object refers to through the mapper and refers to what
  // it answers instead, unrecorded: the two records hold equal values. Objects without format
  // references keep the default, which does nothing. The hooks of the field-definition passes
  // belong to the persistent classes that give them their meaning; they are declared there.
  virtual void Recache(XRecache*) {}

  // XProped
  bool GetProp(LONG variant, XProperty* property) override;
  void GetProps(LONG variant, IXPropAnalyzer* receiver, IXPropSelector* selector) override;
  LONG GetPropIds(const EXProperty** ids) override;

  // XObject
  LONGLONG GetKey64() override;
  bool IsDeleted() final { return m_state & kDeleted; }
  XProject* GetProject() override;
  bool GetValue(XVariant* value) final;
  DWORD SetMarks(DWORD mask, bool on) override;
  DWORD GetMarks() override;

  // Applies the action to this object and then to every object below it, depth first, each
  // object before its children.
  void forAllData(XDataAction* action);
  // Leaves the owner (first call) or parks the ancestors in the keep-alive map (second call).
  void Detach();
  // Moves the object to a new 64-bit key in the factory's index; place is where it keeps the key.
  void ChangeKey(LONGLONG newKey, LONGLONG* place);
  // FindRelated and EnumRelated with on-demand sub-objects loaded first; the out-pointer may be
  // null.
  bool GetSubObject(LONG classId, LONG key, XDataUnknown** out);
  bool GetSubObjects(LONG classId, XIterator** out);
  // The key of the project's shared format record equal to the property, or -1; the record itself
  // through the out-pointer (when given) with a reference.
  LONG FindInOwner(XProperty* property, LONG classId, XDataUnknown** out);
  // Points the value id at the shared record of the property's fields in mask, the fields the
  // property leaves unset taken from the source (the record referred to now).
  void ApplyProp(XProperty* property, XObject* source, LONG valueId, LONG classId, LONG mask);
  // WriteProp and SetValue with on-demand values loaded first. Also called CallSetProp.
  void CallWriteProp(XProperty* property);
  void CallSetValue(const XVariant& value);
  // Has the factory's access filter load the parts given by part when they are still missing.
  void LoadOnDemand(DWORD part);

  // The references held on the object, read without an increment and a decrement.
  LONG ReferenceCount() { return RefCount().load(); }
  CDataUnknown* GetOwner() const { return m_pOwner; }
  XDataFactory* GetFactory() const { return m_pFactory; }

  // Where the save walk that holds the walk index (CMarker) keeps the object in its table of the
  // objects met, so that it finds the object's entry without a search; kNoWalkIndex until then.
  static constexpr uint32_t kNoWalkIndex = UINT32_MAX;
  uint32_t WalkIndex() const { return m_walkIndex; }
  void SetWalkIndex(uint32_t index) { m_walkIndex = index; }

protected:
  LONG m_key;
  CDataUnknown* m_pOwner;
  XDataFactory* m_pFactory;
  DWORD m_state;

private:
  friend class ::DataUseGuard;

  uint32_t m_walkIndex = kNoWalkIndex;  // in the base's tail, which the fields above leave free

  void park();
  // The ancestors that the object's keep-alive entry held, for the caller to drop.
  std::shared_ptr<CKeepAliveChain> unpark();
  void removeFromKeyIndex();
  // The last release runs OnLastRelease unless the object is already marked released.
  void OnFinalRelease() override;
};

// Refers to what the mapper answers for the held record; true when that is another record. An
// empty reference, no mapper or a null answer keeps the record.
template <class T>
bool RemapHeld(XPtr<T>& held, XRecache* recache) {
  XDataUnknown* const record = held ? held->QueryData() : nullptr;
  XDataUnknown* const next = record && recache ? recache->Recache(record) : nullptr;
  T* const cast = next && next != record ? dynamic_cast<T*>(next) : nullptr;
  if (cast) held = XPtr<T>(cast);
  return cast != nullptr;
}

}  // namespace vlx

// Holds an object's count raised for a scope; never destroys the object.
class DataUseGuard {
public:
  explicit DataUseGuard(vlx::CDataUnknown* object);
  ~DataUseGuard();
  DataUseGuard(const DataUseGuard&) = delete;
  DataUseGuard& operator=(const DataUseGuard&) = delete;

protected:
  vlx::CDataUnknown* const m_object;
};

// The guard around a change of an object (its attach or its key drop). It tells the factory
// nothing: the factory records the object's creation and deletion itself (XDataFactory.h), and
// a begin and end record here would read as a deletion and a creation in the undo log.
class DataChangeGuard : public DataUseGuard {
public:
  using DataUseGuard::DataUseGuard;
};
