#pragma once
// The level of a project that creates, restores and deletes its data objects, hands out keys and
// forwards change notifications. Status codes below 10 mean success.
#include "platform/Types.h"
#include "vlx/XData.h"

class XAccessFilter;

class XDataFactory {
public:
  // The owner's related object of the class and key, created (when the flag is set) without a
  // notification; no reference added.
  virtual XDataUnknown* GetOrCreate(XDataUnknown* owner, LONG classId, LONG key, bool create) = 0;
  // The object's SetValueById without notifications; returns the status.
  virtual LONG SetValueSilently(XDataUnknown* object, LONG valueId, const void* data, LONG length) = 0;
  // The project as a data object (class -48); no reference added.
  virtual XDataUnknown* GetProjectObject() = 0;
  // The shared format record equal to the property, found or made (also FindOrCreateFormat);
  // no reference added.
  virtual XDataUnknown* GetCached(XProperty* property, LONG classId) = 0;
  // Positions 4 and 5 answer false in the factory; the project gives them their meaning.
  // Creates (or, given an existing detached object of this project, restores) an object and enters
  // it into its owner. Also called CreateObject.
  virtual XDataUnknown* Create(XDataUnknown* owner, LONG classId, LONG key, XDataUnknown* existing) = 0;
  // Also called DeleteObject.
  virtual void Delete(XDataUnknown* object) = 0;
  // No reference added; null for the factory itself, the project answers itself.
  virtual XProject* GetProject() = 0;
  // Also called RecordValueChange or RecordChange.
  virtual void OnValueChanged(XDataUnknown* object, LONG valueId, const void* oldData, const void* newData,
                              LONG oldLength, LONG newLength) = 0;
  // Positions 10 to 15 are the project's further change records (RecordOldValue ... RecordMove).
  // Codes: -20 a change of the object begins, -36 it ended, -52 with a value and flag 1 or 0.
  // Also called RecordStructure or RecordMembershipChange.
  virtual void OnEvent(XDataUnknown* object, LONG code, LPARAM value, LONG flag) = 0;
  // Position 17 is the project's (RecordCallback).
  virtual void OnVariantChanged(XDataUnknown* object, XVariant value) = 0;
  // Also called OnObjectCreated on the project side.
  virtual void OnCreated(XDataUnknown* object) = 0;
  // Also called OnObjectDeleted on the project side.
  virtual void OnDeleted(XDataUnknown* object) = 0;
  // Also called OnObjectChanged or NotifyChanged.
  virtual void OnPropChanged(XDataUnknown* object, LONG propId) = 0;
  // Position 22 is the project's. While suspended (a file being read) no notification is sent.
  // Also called IsLoading.
  virtual bool IsSuspended() = 0;
  virtual bool IsNested() = 0;
  // Positions 25 to 27 are the project's (IsReplaying, BeginObjectCopy, EndObjectCopy).
  // Stores the code when forced or while the status is 0. Also called SetResult.
  virtual void SetStatus(LONG code, bool force) = 0;
  // Position 29 is the project's counter. The 64-bit key index:
  virtual void AddToKeyIndex(XDataUnknown* object) = 0;
  virtual void RemoveFromKeyIndex(XDataUnknown* object) = 0;

  // What the data objects reach of the factory's own level.
  // Raises the class's key counter above the key (an object entering the project).
  virtual void RegisterKey(LONG classId, LONG key) = 0;
  // The gate of on-demand parts; may be null.
  virtual XAccessFilter* GetAccessFilter() = 0;

protected:
  ~XDataFactory() = default;
};
