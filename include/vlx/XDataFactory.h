#pragma once
// The level of a project that creates, restores and deletes its data objects, hands out keys and
// forwards change notifications. Status codes below 10 mean success.
//
// vlx::CDataFactory implements it; the project (vlx::CProject) derives from it and answers the
// notification operations (its undo log and change description) and the key index. Names other
// code uses for the same operation are noted beside each one.
//
// How the notifications fit the undo log, so that undoing a change restores exactly the state
// before it and redoing it the state after:
// - Creation and deletion are recorded once each, by the factory itself: NotifyCreated sends
//   OnEvent(object, kEventCreated) after the attach succeeded, NotifyDeleted sends
//   OnEvent(object, kEventDeleted) after the detach (its cascades included) finished. Undo plays
//   the log backwards, so a deleted object comes back before the children its cascade deleted.
//   An object that goes with the last object referring to it (NotifyReleased) is deleted after
//   that object's record instead, so undo brings it back first and the referrer binds it again.
//   No data object sends these two codes itself: a second record would enter or remove it twice.
// - DataChangeGuard only keeps its object alive and sends nothing: sent around a guarded attach,
//   a begin and an end record would read as a deletion and a creation, and undo would delete an
//   object it had just restored.
// - Key counters only grow: an undone creation keeps its key taken, so a later object never
//   takes the key of one that redo may bring back.
#include "platform/Types.h"
#include "vlx/XData.h"
#include "vlx/XVariant.h"

class XAccessFilter;
class XIFHolder;
class XProject;
class XProperty;
namespace vlxpu {
class IPUImageProvider;
}
namespace vlx {
class XStorage;
}

// Codes of OnEvent. They are the structure records of the project's undo log.
enum EDataEvent : LONG {
  kEventDeleted = -20,  // the object left the project: undo restores it, redo deletes it again
  kEventCreated = -36,  // the object entered it (created or restored): undo deletes it, redo restores it
  kEventItem = -52,     // an item was attached (flag 0) to the object or detached from it (flag 1)
};

// The callback of an undo record: called with kCallbackCapture when the record is written (its
// answer is stored with the record), kCallbackUndo, kCallbackRedo, and kCallbackFree when the step
// is discarded. The word is pointer-sized: a callback may hand back a captured state.
using XDoingCallback = LPARAM (*)(LONG code, XDataUnknown* object, LONG key, LPARAM word);
enum EDoingCallbackCode : LONG {
  kCallbackFree = 0,
  kCallbackUndo = 1,
  kCallbackRedo = 2,
  kCallbackCapture = 0x400,
};

class XDataFactory {
public:
  // --- Operations in slot order. ---

  // 0. The owner's related object of the class and key; when there is none and the flag is set,
  // created. Sends no notification. No reference added.
  virtual XDataUnknown* GetOrCreate(XDataUnknown* owner, LONG classId, LONG key, bool create) = 0;
  // 1. The object's SetValueById without notifications; returns the status.
  virtual LONG SetValueSilently(XDataUnknown* object, LONG valueId, const void* data, LONG length) = 0;
  // 2. The project as a data object (class -48); no reference added.
  virtual XDataUnknown* GetProjectObject() = 0;
  // 3. The shared format record equal to the property, found or made (also FindOrCreateFormat);
  // no reference added.
  virtual XDataUnknown* GetCached(XProperty* property, LONG classId) = 0;
  // 4. Hands every object of the project, with its values, to the storage in the order and form of
  // a viewer file. 5. Empties the project and rebuilds it from what the function hands the
  // storage it is given; true when the function succeeded and the objects it handed over came
  // whole. Both are the project's; the factory answers false.
  using StorageFill = bool (*)(vlx::XStorage& storage, void* argument);
  virtual bool SaveToStorage(vlx::XStorage* /*target*/) { return false; }
  virtual bool LoadFromStorage(StorageFill /*fill*/, void* /*argument*/) { return false; }
  // 6. Creates an object through the class registry (or, given an existing detached object of
  // this project, restores it), attaches it and tells the created watchers of its class: creators
  // never attach, the factory does. An owner that already holds another object of the class and
  // key refuses the new one (status -6). The watchers are one fixed table (Watchers.h of the
  // engine), created and deleted apart, with the rows of scenarios and easy designs.
  // Also called CreateObject.
  virtual XDataUnknown* Create(XDataUnknown* owner, LONG classId, LONG key, XDataUnknown* existing) = 0;
  // 7. Deleted watchers, then NotifyDeleted. Also called DeleteObject.
  virtual void Delete(XDataUnknown* object) = 0;
  // 8. No reference added; null for the factory itself, the project answers itself.
  virtual XProject* GetProject() = 0;

  // 9 to 22: the notifications, answered by the project. The data objects send them through
  // NotifyIfActive, which holds them back while IsSuspended. Counts count elements of the value's
  // type (bits 0-3 of the type word), as the undo log stores them.
  // 9. Both sides of a value change: (old, new, old count, new count), the order the data objects
  // use; the project's log stores each side as its count and bytes. Also called RecordValueChange.
  virtual void OnValueChanged(XDataUnknown* object, LONG typeWord, const void* oldData, const void* newData,
                              LONG oldCount, LONG newCount) = 0;
  // 10, 11. One side of a value change.
  virtual void RecordOldValue(XDataUnknown* object, LONG typeWord, const void* data, LONG count) = 0;
  virtual void RecordNewValue(XDataUnknown* object, LONG typeWord, const void* data, LONG count) = 0;
  // 12 to 14. A reference change (the referenced objects gain a reference in the log).
  virtual void RecordReferenceChange(XDataUnknown* object, LONG key, XDataUnknown* oldRef, XDataUnknown* newRef) = 0;
  virtual void RecordOldReference(XDataUnknown* object, LONG key, XDataUnknown* oldRef) = 0;
  virtual void RecordNewReference(XDataUnknown* object, LONG key, XDataUnknown* newRef) = 0;
  // 15. A reference change with the sides in the other order. A move in an ordered list (key -20
  // before, -36 after) passes the anchor as new and the former predecessor as old, so that undo
  // puts the object back after its predecessor. Also called RecordOrderChange or RecordMove.
  virtual void RecordReferenceSwap(XDataUnknown* object, LONG key, XDataUnknown* newRef, XDataUnknown* oldRef) = 0;
  // 16. A structure change (EDataEvent); the item and flag are used by kEventItem only.
  // Also called RecordStructure or RecordMembershipChange.
  virtual void OnEvent(XDataUnknown* object, LONG code, XDataUnknown* item, LONG flag) = 0;
  // 17. An undo record played through a callback. Also called RecordCallback.
  virtual void RecordCallback(XDataUnknown* object, LONG key, XDoingCallback callback, LPARAM argument) = 0;
  // 18. A type change of a field definition or constant: its value before the change (the first
  // report of an update wins) and whether it was removed. The project's DoFinalize; also called
  // ReportTypeChange.
  virtual void OnVariantChanged(XDataUnknown* object, XVariant oldValue, bool removed) = 0;
  // 19. Also called OnObjectCreated or NoteCreated on the project side.
  virtual void OnCreated(XDataUnknown* object) = 0;
  // 20. Also called OnObjectDeleted or NoteDeleted.
  virtual void OnDeleted(XDataUnknown* object) = 0;
  // 21. The change mask of the object's class (for example 4 a list changed, 8 the name): a mask,
  // not a property id. Also called OnObjectChanged or NoteChanged.
  virtual void OnPropChanged(XDataUnknown* object, DWORD mask) = 0;
  // 22. A restore value (a word and two doubles) added to the newest filed step; applied by undo
  // only. Also called RecordRestoreValue.
  virtual void RecordRestoreValue(XDataUnknown* object, LONG key, const double* point, LONG word) = 0;

  // 23. The suspend counter is not zero. The project does not replace it: its bulk updates (a load,
  // emptying, filling a new project) raise this counter, so it also answers the project's
  // IsLoading, and nothing is announced or recorded meanwhile.
  virtual bool IsSuspended() = 0;
  // 24. The factory answers its nesting counter, raised with the suspend counter. The project
  // answers whether new offices get no person (IsAutoPersonOff): while the counter is raised, or
  // when the host does not create persons.
  virtual bool IsNested() = 0;
  // 25. Undo, redo or a rollback is playing a step: the data objects skip their cascades.
  virtual bool IsReplaying() = 0;
  // 26, 27. Around filling an object by a copy, a paste or a reader; nothing in the factory.
  virtual void BeginObjectCopy(XDataUnknown* object) = 0;
  virtual void EndObjectCopy(XDataUnknown* object) = 0;
  // 28. Stores the code when forced or while the status is 0. Also called SetResult.
  virtual void SetStatus(LONG code, bool force) = 0;
  // 29. The project's serial counter, raised and returned. Also called NextNumber.
  virtual LONG NextSerial() = 0;
  // 30, 31. The project's 64-bit key index. A key that another live object holds is refused and
  // reported, never replacing that entry. Also called EnterKey and RemoveKey.
  virtual void AddToKeyIndex(XDataUnknown* object) = 0;
  virtual void RemoveFromKeyIndex(XDataUnknown* object) = 0;

  // --- What the data objects reach of the factory's own level. ---

  // Attaches the object and, unless suspended, announces it (OnCreated, then OnEvent created).
  virtual void NotifyCreated(XDataUnknown* object) = 0;
  // Unless suspended announces it (OnDeleted), detaches it, then records OnEvent deleted.
  virtual void NotifyDeleted(XDataUnknown* object) = 0;
  // NotifyDeleted for an object that the last object referring to it let go (a record its last
  // box, an office its last record). While another deletion runs, it follows once that deletion
  // is recorded.
  virtual void NotifyReleased(XDataUnknown* object) = 0;
  // Unless suspended, OnPropChanged with the mask.
  virtual void NotifyChanged(XDataUnknown* object, DWORD mask) = 0;
  // The next free key of the class (shared counters folded), or -1 when it has none. Constants
  // (-33) step over 100, 0x53424108 and 0x4C455208. Also called NextId.
  virtual LONG NextKey(LONG classId) = 0;
  // Raises the class's key counter above the key (an object entering the project). Also called
  // ReserveId.
  virtual void RegisterKey(LONG classId, LONG key) = 0;
  // The gate of on-demand parts; may be null.
  virtual XAccessFilter* GetAccessFilter() = 0;
  // The application's services for the data objects; may be null. No reference.
  virtual XIFHolder* GetIFHolder() = 0;
  // The project's image provider for its pictures; may be null. No reference.
  virtual vlxpu::IPUImageProvider* GetImageProvider() { return nullptr; }

  // Calls one of the notifications 9 to 22 unless notifications are suspended, as in
  // NotifyIfActive<&XDataFactory::RecordOldValue>(object, typeWord, data, count).
  template <auto Notification, class... Args>
  void NotifyIfActive(Args&&... args) {
    if (!IsSuspended()) (this->*Notification)(static_cast<Args&&>(args)...);
  }

protected:
  ~XDataFactory() = default;
};
