#pragma once
// Class-level watchers: the objects told when an object of some class is created or deleted,
// found by walking a path of class ids from the project object.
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
    {-18, true, {1, {-48}}},           {4020, true, {1, {-48}}},
    {-18, false, {1, {-48}}},          {4020, false, {1, {-48}}},
    {-18, false, {1, {-18}}},          //
    {-18, false, {1, {-16}}},          {-12, false, {1, {-16}}},
    {-18, true, {1, {-15}}},           {-18, false, {1, {-15}}},
    {-12, false, {1, {-15}}},          //
    {4020, true, {1, {-12}}},          {-18, false, {1, {-12}}},
    {4020, false, {1, {-12}}},         {-12, false, {1, {-12}}},
    {-18, false, {1, {-11}}},          //
    {-18, false, {1, {-10}}},          //
    {-18, true, {1, {-17}}},           {-12, true, {1, {-17}}},
    {-11, true, {1, {-17}}},           {-10, true, {1, {-17}}},
    {-18, false, {1, {-17}}},          {-12, false, {1, {-17}}},
    {-11, false, {1, {-17}}},          {-10, false, {1, {-17}}},
    {-8, false, {1, {-17}}},           //
    {4020, true, {2, {-17, -47}}},     {4020, false, {2, {-17, -47}}},
    {-14, false, {3, {-17, -47, -42}}},
};

}  // namespace watchers

template <class Fn>
void ForEachWatchRecord(LONG classId, bool created, Fn fn) {
  for (const watchers::CEntry& entry : watchers::kEntries)
    if (entry.trigger == classId && entry.created == created) fn(entry.record);
}

}  // namespace vlx
