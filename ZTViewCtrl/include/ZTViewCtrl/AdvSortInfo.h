#pragma once
// Sort settings whose keys are field-definition ids: up to three keys, each ascending or
// descending, kept packed (a key follows only set keys). They compare two boxes or two offices
// and reorder the subordinates of every box of a project.
#include "platform/Types.h"
#include "vlx/XChPosition.h"
#include "vlx/XCompare.h"
#include "vlx/XObj.h"
#include "vlx/XPtr.h"

class CWnd;
class XChFieldDef;
class XChFieldVal;
class XProject;

// The value an office (a record) holds for a field, read by the field's owner kind: a person
// field from the office's person, an office field from the office, a box field from the first
// box of its first record; null when it has none.
XPtr<XChFieldVal> GetOfficeFieldVal(XChOffice* office, XChFieldDef* field);

// The values of one office read field after field: its person and its first box are fetched
// once, on the first field that needs them, and kept.
class COfficeValues {
public:
  explicit COfficeValues(XChOffice* office) : m_office(office) {}
  // As GetOfficeFieldVal.
  XPtr<XChFieldVal> Get(XChFieldDef* field);

private:
  XChOffice* m_office;
  XPtr<XChPerson> m_person;
  XPtr<XChPosition> m_box;
  bool m_personFetched = false, m_boxFetched = false;
};

class CAdvSortInfo {
public:
  // 1 is the refresh of a chart from its data source.
  enum ESortPlace : int32_t { kPlaceImport = 0, kPlaceRefresh = 1, kPlaceOther = 2 };
  static constexpr int kMaxKeys = 3;

  CAdvSortInfo(XProject* project, ESortPlace place);
  virtual ~CAdvSortInfo() = default;
  CAdvSortInfo(const CAdvSortInfo&) = default;
  CAdvSortInfo& operator=(const CAdvSortInfo&) = default;
  // Same project and the same keys and directions.
  bool operator==(const CAdvSortInfo& other) const;

  // Ignored outside 0 to 2 and while the key before is unset; -1 or a field the project lacks
  // clears the key and every later one.
  void SetSortInfo(int index, LONG fieldId, bool ascending);
  // -1 and ascending outside 0 to 2.
  LONG GetSortInfo(int index, bool& ascending) const;
  int GetSortFieldsNum() const;
  bool IsEmpty() const { return m_keys[0].fieldId == -1; }
  static int GetMaxSortFields() { return kMaxKeys; }
  XProject* GetProject() const { return m_project.get(); }
  ESortPlace GetPlace() const { return m_place; }
  // Drops the keys whose field definition no longer exists, keeping the others in order.
  void CheckSortInfo();

  // Negative when a goes first. A value only one of the two has sorts that one last when
  // ascending.
  int ComparePositions(XChPosition* a, XChPosition* b) const;
  int CompareOffices(XChOffice* a, XChOffice* b) const;
  // Reorders the subordinates of every box that has some and is not held in place (flag 0x4).
  void SortProject() const;
  // The "Sort" dialog over these settings; true when the user changed them.
  bool doSortDlgModal(CWnd* parent, const WCHAR* caption = nullptr);

private:
  struct Key {
    LONG fieldId = -1;
    bool ascending = true;
  };
  bool HasField(LONG fieldId) const;

  ESortPlace m_place;
  Key m_keys[kMaxKeys];
  XPtr<XProject> m_project;
};

// The order of boxes under one settings' keys, for the project's sort command.
class CAdvPositionCompare : public vlx::CObj, public XCompare {
public:
  explicit CAdvPositionCompare(const CAdvSortInfo& info) : m_info(info) {}
  LONG GetClassId() override { return -39; }
  int Compare(vlx::XObj* a, vlx::XObj* b) override;

private:
  CAdvSortInfo m_info;
};

// The comparer and the project while a project is sorted.
class CSortInfoHelper {
public:
  explicit CSortInfoHelper(const CAdvSortInfo& info);
  // Sorts the subordinates of one box.
  void Sort(XChPosition* box);

private:
  XPtr<CAdvPositionCompare> m_compare;
  XProject* m_project;
};
