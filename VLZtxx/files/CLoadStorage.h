#pragma once
// Rebuilds a project from the object stream: finds or creates each object below the current
// one and hands it its values. Objects that can be neither found nor made are skipped whole.
#include <map>
#include <set>
#include <vector>

#include "copy/XStorage.h"
#include "files/CRuleRecording.h"
#include "files/ReadKeys.h"
#include "objects/core/CDataUnknown.h"
#include "orgdata/boxes/CPosition.h"
#include "vlx/XPtr.h"

namespace vlx {
class CProject;
}  // namespace vlx

namespace GV5 {

class CLoadStorage final : public vlx::XStorage {
public:
  explicit CLoadStorage(vlx::CProject* project) : m_project(project) {}

  bool BeginObject(LONG classId, LONG objectId, bool output) override;
  // Inline for the stream's decoder, which hands over every value: most stop at these checks.
  void PutValue(LONG key, const void* data, LONG count) override {
    if (m_rule.Active()) return m_rule.Put(key, data, count);
    // Negative ids are operations inside the process that pass pointers: never from a file.
    if (key < 0 || m_skip > 0 || m_current.empty()) return;
    if (m_keptBox) {
      // Most values of a kept connector are its box's to keep.
      if (m_keptBox->KeepConnectorValue(m_keptConnector, key, data)) return;
      makeKeptConnector();
    }
    setValue(key, data, count);
  }
  // Inline as PutValue: a kept connector ends at these checks.
  void EndObject(LONG classId, LONG objectId, bool output) override {
    if (!output) return;
    if (m_rule.Active()) return endRule(classId, objectId);
    if (m_skip > 0) {
      --m_skip;
      return;
    }
    if (m_current.empty()) {
      m_unbalanced = true;
      return;
    }
    if (m_keptBox) {
      m_keptBox = nullptr;
      m_keptConnector = -1;
      return;
    }
    endOpen();
  }

  // The outermost object has ended.
  bool Complete() const { return m_began && m_current.empty() && m_skip == 0; }
  // An end without its begin.
  bool Unbalanced() const { return m_unbalanced; }
  // An object came twice under one owner: its second values would merge into the first.
  bool Duplicated() const { return m_duplicated; }
  // A shared record of a class that this build cannot make: the file cannot be read whole.
  const bool& Unreadable() const { return m_unreadable; }

private:
  // A value for the object being read.
  [[gnu::noinline]] void setValue(LONG key, const void* data, LONG count);
  // The values of the project, a field definition's blob and an older file's rule reference.
  [[gnu::noinline]] void setApart(vlx::CDataUnknown* object, LONG key, const void* data, LONG count);
  // The value to its object.
  void hand(vlx::CDataUnknown* object, LONG key, const void* data, LONG count);
  [[gnu::noinline]] void endRule(LONG classId, LONG objectId);
  // The end of the object that is open at the top.
  [[gnu::noinline]] void endOpen();
  vlx::CDataUnknown* find(LONG classId, LONG objectId);
  // The shown field of the open box, or the value of the open person, that it made as it
  // attached; null for any other child.
  vlx::CDataUnknown* madePart(vlx::CDataUnknown* owner, LONG classId, LONG objectId);
  void open(vlx::CDataUnknown* object);
  XPtr<vlx::CDataUnknown> close();
  // Files before 7.0 keep criteria inside the reference groups of the project and of the chart
  // rules: each group gets a criteria object of its own, and what named a rule's old id names
  // the new one.
  void takeOldIds(LONG classId, LONG& objectId);
  void placeLast(vlx::CDataUnknown* group);
  // A rule follows a criteria of the same condition when there is one, else one made for it.
  void takeRule();
  LONG equalCriteria(const CRuleRecording& rule);
  void mapRuleValue(const void*& data);
  void endOld(vlx::CDataUnknown* ending);
  void nameUniquely(LONG criteriaId);
  vlx::CDataUnknown* defaultLayout();
  // The connector being read stands for one its box keeps as values: the box takes them, and the
  // connector has no level of its own.
  bool keptConnector(vlx::CDataUnknown* owner, LONG classId, LONG objectId);
  // The open box as a box, cast once for all its children; null for an owner of another class.
  vlx::CPosition* openBox(vlx::CDataUnknown* owner);
  // The box makes its kept connectors, and the one being read opens as current.
  void makeKeptConnector();

  vlx::CProject* const m_project;
  std::vector<XPtr<vlx::CDataUnknown>> m_current;
  // Field-definition values that need every other object: applied when the project ends.
  std::map<LONG, std::vector<BYTE>> m_fieldDefBlobs;
  CReadKeys m_read;
  std::map<LONG, LONG> m_criteriaIds;  // a rule's stored id -> its criteria's id
  std::set<LONG> m_madeForRules;
  CRuleRecording m_rule;
  vlx::CPosition* m_keptBox = nullptr;  // the box whose kept connector is being read
  vlx::CDataUnknown* m_castOwner = nullptr;  // the open owner openBox asked last, until it closes
  vlx::CPosition* m_castBox = nullptr;
  LONG m_keptConnector = -1;
  bool m_replaying = false;
  LONG m_mappedRule = 0;               // the value a rule reference is handed on as
  bool m_oldFile = false;
  int m_skip = 0;
  bool m_began = false;
  bool m_unbalanced = false;
  bool m_duplicated = false;
  bool m_unreadable = false;
};

}  // namespace GV5
