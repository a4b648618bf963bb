#pragma once
// A host without services and small data classes for the classes a project holds, registered with
// the class registry as the engine's own classes will be.
#include <string>
#include <vector>

#include "NullHost.h"
#include "objects/core/CAutoUpdate.h"
#include "objects/core/CDataHolder.h"
#include "VLZtxx/ClassIds.h"
#include "objects/core/CDataTNamed.h"
#include "project/CProject.h"
#include "vlx/XChReports.h"

namespace projectfakes {

using CHost = CNullHost;

// Undoes the project's last step through its command (code 11, one step back).
inline void UndoLastStep(XProject* project) {
  XCommand command(11, nullptr, nullptr);
  command.value.SetTag5(-1);
  project->ExecuteCommand(command);
}

// Class ids the tests use beside the project's fixed classes.
constexpr LONG kWidgetClass = 500;  // kept in the project's pair map
using vlx::kProfileClass;
constexpr LONG kValueId = 0x24;
constexpr DWORD kValueChanged = 0x10;

// A named object with one 32-bit value that reports its changes like the engine's classes.
class CWidget : public vlx::CDataTNamed {
public:
  CWidget(vlx::CDataUnknown* owner, LONG key, LONG classId) : CDataTNamed(owner, key), m_classId(classId) {}

  LONG GetClassId() override { return m_classId; }
  LONG SetValueById(LONG valueId, const void* data, LONG length) override {
    if (valueId != kValueId) return CDataTNamed::SetValueById(valueId, data, length);
    const LONG next = data ? *static_cast<const LONG*>(data) : 0;
    log.push_back("value " + std::to_string(next) + (IsDeleted() ? " while deleted" : ""));
    if (next == value) return 0;
    const LONG old = value;
    m_pFactory->NotifyIfActive<&XDataFactory::OnValueChanged>(static_cast<XDataUnknown*>(this), kValueId,
                                                              static_cast<const void*>(&old),
                                                              static_cast<const void*>(&next), 0, 0);
    value = next;
    m_pFactory->NotifyChanged(this, kValueChanged);
    return 0;
  }
  void ChildRemoved(vlx::CDataUnknown*) override {}
  void Set(LONG next) { SetValueById(kValueId, &next, 0); }

  LONG value = 0;
  std::vector<std::string> log;

private:
  LONG m_classId;
};

template <LONG ClassId>
class CWidgetCreator : public vlx::CDataHolder::Creator {
public:
  CWidgetCreator() : Creator(ClassId) {}
  bool Create(vlx::CDataUnknown* owner, LONG key, XDataUnknown** out) override {
    XPtr<CWidget> made(new CWidget(owner, key, ClassId));
    return XObjQueryData(made.get(), out);
  }
};

inline XPtr<vlx::CProject> NewProject(CHost& host) {
  XPtr<XProject> project;
  XCreateProject(&project, &host, false, nullptr);
  return XPtr<vlx::CProject>(dynamic_cast<vlx::CProject*>(project.get()));
}

// Creates an object of the class below the project inside an update of its own.
inline CWidget* Make(vlx::CProject* project, LONG classId, LONG id) {
  CAutoUpdate update(static_cast<XProject*>(project));
  return dynamic_cast<CWidget*>(project->Create(project->GetProjectObject(), classId, id, nullptr));
}

inline XPtr<CWidget> Find(vlx::CProject* project, LONG classId, LONG id) {
  XPtr<XDataUnknown> found;
  project->GetSubObject(classId, id, &found);
  return XPtr<CWidget>(dynamic_cast<CWidget*>(found.get()));
}

// The engine's own classes are no widgets: these find and make any data object.
inline XPtr<vlx::CDataUnknown> FindData(vlx::CProject* project, LONG classId, LONG id) {
  XPtr<XDataUnknown> found;
  project->GetSubObject(classId, id, &found);
  return XPtr<vlx::CDataUnknown>(dynamic_cast<vlx::CDataUnknown*>(found.get()));
}

inline vlx::CDataUnknown* MakeData(vlx::CProject* project, LONG classId, LONG id) {
  CAutoUpdate update(static_cast<XProject*>(project));
  return dynamic_cast<vlx::CDataUnknown*>(project->Create(project->GetProjectObject(), classId, id, nullptr));
}

inline LONG Count(XIterator* iterator) { return iterator ? iterator->GetSize() : -1; }

inline LONG RefCount(vlx::XObj* object) {
  object->AddRef();
  return object->Release();
}

}  // namespace projectfakes
