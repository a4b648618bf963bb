#pragma once
// Class-level watchers: the objects told when an object of some class is created or deleted,
// found by walking a path of class ids from the project object.
#include <iterator>

#include "VLZtxx/ClassIds.h"
#include "platform/Types.h"
#include "vlx/XData.h"
#include "vlx/XPtr.h"

namespace vlx {

class CDataUnknown;

// A path of class ids from the project object; each level takes the related objects of the next
// class. "0, class" stands for any number of levels of that class, none included. A path that
// starts with the project's class (-48) names the project object itself.
struct CWatchRecord {
  LONG count;
  LONG path[3];
};

// Calls fn with each record registered for the creation (created) or deletion of an object of
// the class, in registration order.
template <class Fn>
void ForEachWatchRecord(LONG classId, bool created, Fn fn);

// Carries one announcement along a record's path to every object reached at its end.
class CNotify {
public:
  CNotify(XDataUnknown* projectObject, XDataUnknown* changed) : m_project(projectObject), m_changed(changed) {}
  virtual ~CNotify() = default;
  CNotify(const CNotify&) = delete;
  CNotify& operator=(const CNotify&) = delete;

  void Walk(const CWatchRecord& record);

protected:
  virtual void Tell(XDataUnknown* reached) = 0;

  XPtr<XDataUnknown> m_project;
  XPtr<XDataUnknown> m_changed;

private:
  void walkFrom(XDataUnknown* at, const LONG* path, const LONG* end);
};

class CNotifyCreated : public CNotify {
public:
  using CNotify::CNotify;

protected:
  void Tell(XDataUnknown* reached) override;
};

class CNotifyDeleted : public CNotify {
public:
  using CNotify::CNotify;

protected:
  void Tell(XDataUnknown* reached) override;
};

// Calls a plain function with each object reached and a stored value.
class CNotifyPF : public CNotify {
public:
  using Function = void (*)(XObj* reached, LPARAM value);
  CNotifyPF(XDataUnknown* projectObject, Function function, LPARAM value)
      : CNotify(projectObject, nullptr), m_function(function), m_value(value) {}

protected:
  void Tell(XDataUnknown* reached) override { m_function(reached, m_value); }

private:
  Function m_function;
  LPARAM m_value;
};

namespace watchers {

struct CEntry {
  LONG trigger;  // the class whose objects are watched
  bool created;  // on creation, else on deletion
  CWatchRecord record;
};

// In the order the watching classes register with their creators: the project, field
// definitions, easy designs, box designs, profiles, reports, directories, scenarios,
// hierarchies, charts.
inline constexpr CEntry kEntries[] = {
    {kFieldDefClass, true, {1, {kProjectClass}}},
    {kCriteriaClass, true, {1, {kProjectClass}}},
    {kFieldDefClass, false, {1, {kProjectClass}}},
    {kCriteriaClass, false, {1, {kProjectClass}}},
    {kFieldDefClass, false, {1, {kFieldDefClass}}},
    {kFieldDefClass, false, {1, {kEasyDesignClass}}},
    {kProfileClass, false, {1, {kEasyDesignClass}}},
    {kFieldDefClass, true, {1, {kBoxDesignClass}}},
    {kFieldDefClass, false, {1, {kBoxDesignClass}}},
    {kProfileClass, false, {1, {kBoxDesignClass}}},
    {kCriteriaClass, true, {1, {kProfileClass}}},
    {kFieldDefClass, false, {1, {kProfileClass}}},
    {kCriteriaClass, false, {1, {kProfileClass}}},
    {kProfileClass, false, {1, {kProfileClass}}},
    {kFieldDefClass, false, {1, {kReportClass}}},
    {kFieldDefClass, false, {1, {kIndexClass}}},
    {kFieldDefClass, true, {1, {kScenarioClass}}},
    {kProfileClass, true, {1, {kScenarioClass}}},
    {kReportClass, true, {1, {kScenarioClass}}},
    {kIndexClass, true, {1, {kScenarioClass}}},
    {kFieldDefClass, false, {1, {kScenarioClass}}},
    {kProfileClass, false, {1, {kScenarioClass}}},
    {kReportClass, false, {1, {kScenarioClass}}},
    {kIndexClass, false, {1, {kScenarioClass}}},
    {kPersonClass, false, {1, {kScenarioClass}}},
    {kCriteriaClass, true, {2, {kScenarioClass, kHierarchyClass}}},
    {kCriteriaClass, false, {2, {kScenarioClass, kHierarchyClass}}},
    {kRefGroupClass, false, {3, {kScenarioClass, kHierarchyClass, kChartClass}}},
};

}  // namespace watchers

template <class Fn>
void ForEachWatchRecord(LONG classId, bool created, Fn fn) {
  for (const watchers::CEntry& entry : watchers::kEntries)
    if (entry.trigger == classId && entry.created == created) fn(entry.record);
}

namespace watchers {

// The classes that some record watches on creation (or deletion), each once.
struct CWatched {
  LONG classes[std::size(kEntries)] = {};
  int count = 0;
};

constexpr CWatched WatchedClasses(bool created) {
  CWatched watched;
  for (const CEntry& entry : kEntries) {
    if (entry.created != created) continue;
    bool known = false;
    for (int i = 0; i < watched.count; ++i) known = known || watched.classes[i] == entry.trigger;
    if (!known) watched.classes[watched.count++] = entry.trigger;
  }
  return watched;
}

inline constexpr CWatched kWatchedOnCreation = WatchedClasses(true);
inline constexpr CWatched kWatchedOnDeletion = WatchedClasses(false);

}  // namespace watchers

// Whether any record watches the creation (or deletion) of the class's objects: most classes
// have none, and their notices need no walk at all.
inline bool IsWatchedClass(LONG classId, bool created) {
  const watchers::CWatched& watched = created ? watchers::kWatchedOnCreation : watchers::kWatchedOnDeletion;
  for (int i = 0; i < watched.count; ++i)
    if (watched.classes[i] == classId) return true;
  return false;
}

}  // namespace vlx
