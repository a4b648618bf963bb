#pragma once
// The level of a project that creates, restores and deletes its data objects, hands out their
// keys and forwards change notifications. The project derives from it and answers the
// notifications (XDataFactory.h tells how they fit its undo log).
#include <list>
#include <vector>

#include "objects/core/CDataHolder.h"
#include "objects/core/CDataUnknown.h"
#include "objects/core/CKeyCounters.h"
#include "objects/core/Watchers.h"
#include "vlx/XAccessFilter.h"
#include "vlx/XDataFactory.h"
#include "vlx/XPtr.h"

class IZtImgFilter;
class XIFHolder;

namespace vlx {

class CDataFactory : public XDataFactory, public CDataHolder {
public:
  static constexpr LONG kStatusNoFilter = 200;
  static constexpr LONG kStatusFailed = -6;

  // The holder may be null; it is kept, not counted, for the project's data objects.
  explicit CDataFactory(XIFHolder* holder);
  virtual ~CDataFactory();
  CDataFactory(const CDataFactory&) = delete;
  CDataFactory& operator=(const CDataFactory&) = delete;

  XDataUnknown* GetOrCreate(XDataUnknown* owner, LONG classId, LONG key, bool create) override;
  LONG SetValueSilently(XDataUnknown* object, LONG valueId, const void* data, LONG length) override;
  XDataUnknown* GetProjectObject() override;
  XDataUnknown* Create(XDataUnknown* owner, LONG classId, LONG key, XDataUnknown* existing) override;
  // Whether entering a new object asks its owner for a child of the object's class and key, or
  // the caller knows that the owner holds none: a read has just asked, a new owner makes one part
  // for each field definition.
  enum class EKeyCheck { kAsk, kNoneHeld };
  // A new object of the class under the key for an owner of this factory, made and entered as
  // Create makes one, typed; null where Create hands back none. A read makes its objects so.
  virtual CDataUnknown* CreateChild(CDataUnknown* owner, LONG classId, LONG key, EKeyCheck check);
  // An object that the caller made for one of this factory's owners and holds, entered as Create
  // enters an existing one, without the casts and the reference of the generic call: the parts
  // that every new box and person makes come this way.
  XDataUnknown* EnterMade(CDataUnknown* made, EKeyCheck check) {
    return enter(made->GetFactory() == this ? made : nullptr, made, check == EKeyCheck::kAsk);
  }
  // What a new object of the class under the key needs asked of its owner: nothing when the key
  // is one no object of the class entered under.
  EKeyCheck KeyCheckFor(LONG classId, LONG key) const {
    return m_keys.IsFresh(classId, key) ? EKeyCheck::kNoneHeld : EKeyCheck::kAsk;
  }
  void Delete(XDataUnknown* object) override;
  XProject* GetProject() override { return nullptr; }
  bool IsSuspended() override { return m_suspended != 0; }
  bool IsNested() override { return m_nested != 0; }
  void BeginObjectCopy(XDataUnknown*) override {}
  void EndObjectCopy(XDataUnknown*) override {}
  void SetStatus(LONG code, bool force) override;

  void NotifyCreated(XDataUnknown* object) override;
  void NotifyDeleted(XDataUnknown* object) override;
  void NotifyReleased(XDataUnknown* object) override;
  void NotifyChanged(XDataUnknown* object, DWORD mask) override;
  LONG NextKey(LONG classId) override { return m_keys.NextKey(classId); }
  void RegisterKey(LONG classId, LONG key) override { m_keys.RegisterKey(classId, key); }
  XAccessFilter* GetAccessFilter() override { return m_filter.get(); }
  XIFHolder* GetIFHolder() override { return m_holder; }

  LONG GetStatus() const { return m_status; }
  // The project object's child of the class under the key, as GetSubObject finds it, without a
  // reference; null when there is none. Stored references to records resolve through it: the
  // project answers from its registry, without a cast of each object.
  virtual CDataUnknown* FindOwnChild(LONG classId, LONG key);
  // The project object's children of a class it keeps in a list, in the order its enumeration
  // walks them, without an iterator; null where none are kept so. The walks over the field
  // definitions that every new box, person and office makes its parts from take it.
  virtual const std::list<CDataUnknown*>* OwnChildList(LONG /*classId*/) { return nullptr; }
  // A new, unfilled and unattached format record of the class under its next free key, with a
  // reference; null when the project's cache cannot make one.
  XDataUnknown* NewCachedRecord(LONG classId) { return CreateCachedRecord(classId, -1); }
  // The images of the pictures in use that the mode asks for (the picture interface's operation
  // of that name); the project holds the pictures, the factory alone has none.
  virtual IZtImgFilter* CollectPicturesInUse(LONG /*mode*/, LONG /*fieldId*/) { return nullptr; }

  // Raise and lower the suspend and nesting counters together: nothing is announced or recorded
  // in between (the silent operations, the project's bulk updates).
  void SuspendNotifications();
  void ResumeNotifications();

  // Tells the created (or deleted) watchers of the object's class. Create and Delete do it; a
  // group that becomes listed or unlisted does it itself.
  void SendCreatedNotice(XDataUnknown* object);
  void SendDeletedNotice(XDataUnknown* object);
  // Calls the function with each object the record's path reaches from the project object.
  void ForEachOnPath(const CWatchRecord& record, CNotifyPF::Function function, LPARAM value);

protected:
  // The factory's own data object: the project.
  virtual CDataUnknown* GetFactoryData() = 0;
  // A format record of the class made by the format cache, with a reference; null when the class
  // is not a format record's.
  virtual XDataUnknown* CreateCachedRecord(LONG classId, LONG key) = 0;
  // The object as a data object of this factory, or null.
  CDataUnknown* Own(XDataUnknown* object);

private:
  // Whether the owner already holds another object of the object's class and key.
  static bool Collides(CDataUnknown* object);
  // Creation made in steps, each on the data object already cast: a new object of the class for
  // the owner, then its entry (the caller holds a reference on the object; the existing object is
  // what a failed cast hands back).
  CDataUnknown* createNew(CDataUnknown* owner, LONG classId, LONG key, EKeyCheck check);
  // askOwner false: the owner is known to hold no other object under the object's class and key.
  XDataUnknown* enter(CDataUnknown* object, XDataUnknown* existing, bool askOwner);
  // The caller holds a reference on the object: attaching may let go of the owner's.
  void attach(CDataUnknown* object);
  void FailUnlessSuspended();

  XPtr<XAccessFilter> m_filter;
  XIFHolder* const m_holder;
  CKeyCounters m_keys;
  LONG m_suspended = 0;
  LONG m_nested = 0;
  LONG m_status = 0;
  // What the detach of the deletion that runs now released, to be deleted after it.
  std::vector<XPtr<XDataUnknown>>* m_released = nullptr;
};

}  // namespace vlx
