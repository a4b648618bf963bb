#pragma once
// The editable copy of one expression group of a project. The copy is the very group property
// the project receives when it is saved; nothing reaches the project before Save.
#include "VLZtxx/properties/CPropT.h"
#include "VLZtxx/records/CExpGroupStyle.h"
#include "platform/CString.h"
#include "vlx/XChReports.h"
#include "vlx/XPtr.h"

class XProject;

// The set-field mask doubles as the modified state: 0 unchanged, otherwise the fields to write.
class XGroup : public CPropT<CExpGroupStyle, XP_EXP_GROUP> {
public:
  static constexpr LONG kAllFields = 7;

  XGroup();
  XGroup(const XGroup& other);
  XGroup& operator=(const XGroup& other);

  // The copy of a project group, unchanged; one reference for the caller.
  static void NewGroup(XGroup** out, XChExpGroup* group);

  // Creates the group when it has none, then deletes it or writes the set fields and the name.
  void Save(XProject* project);

  bool getOriginal(XChExpGroup** out) const { return XObjCopyRef(m_original.get(), out); }
  XChExpGroup* getOriginal() const { return m_original.get(); }
  // The copy becomes a new group that the next Save creates.
  void ReleaseGroup();
  void Delete();
  bool IsDeleted() const { return m_deleted != 0; }
  bool IsModified() const { return members != 0; }
  void SetModified() { members = kAllFields; }

  CString name;

private:
  BYTE m_deleted = 0;
  XPtr<XChExpGroup> m_original;
};
