#pragma once
// Test stand-ins for a project's factory, its access filter and a persistent class.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "ModelFakes.h"
#include "objects/core/CDataTNamed.h"
#include "vlx/XAccessFilter.h"
#include "vlx/XDataFactory.h"
#include "vlx/XProperty.h"
#include "vlx/XPtr.h"
#include "vlx/XVariant.h"

namespace fakes {

// Clears the bits it is asked for, as the real filter does, and logs the request.
class CAccessFilter : public XAccessFilter, public vlx::CAutoObj {
public:
  int ReadChart(XDataReader*) override { return 0; }
  int SaveChart(XDataWriter*) override { return 0; }
  void GetAccess(XDataUnknown* object, DWORD mask) override {
    requests.push_back(mask);
    object->SetOnDemand(object->GetOnDemand() & ~mask);
  }
  void xxDataSet(XDataSet*) override {}

  std::vector<DWORD> requests;
};

// Logs what the data objects tell their factory.
class CFactory : public NullDataFactory {
public:
  XDataUnknown* GetProjectObject() override { return projectObject; }
  XDataUnknown* GetCached(XProperty* property, LONG classId) override {
    lastCached = property;
    return classId == cachedClass ? cached : nullptr;
  }
  void OnValueChanged(XDataUnknown*, LONG valueId, const void* oldData, const void* newData, LONG oldLength,
                      LONG newLength) override {
    log.push_back("value " + std::to_string(valueId) + " " + text(oldData, oldLength) + "->" + text(newData, newLength));
  }
  void OnEvent(XDataUnknown*, LONG code, XDataUnknown*, LONG) override { log.push_back("event " + std::to_string(code)); }
  bool IsSuspended() override { return suspended; }
  LONG NextKey(LONG) override { return -1; }
  void AddToKeyIndex(XDataUnknown* object) override { log.push_back("index " + std::to_string(object->GetKey())); }
  void RemoveFromKeyIndex(XDataUnknown* object) override {
    log.push_back("unindex " + std::to_string(object->GetKey()));
  }
  void RegisterKey(LONG classId, LONG key) override {
    log.push_back("key " + std::to_string(classId) + " " + std::to_string(key));
  }
  XAccessFilter* GetAccessFilter() override { return filter; }

  static std::string text(const void* data, LONG length) {
    const auto* chars = static_cast<const WCHAR*>(data);
    return ToUtf8(CString(chars, length).str());
  }

  XDataUnknown* projectObject = nullptr;
  XDataUnknown* cached = nullptr;
  LONG cachedClass = 0;
  XPtr<XProperty> lastCached;  // the property last looked up
  XAccessFilter* filter = nullptr;
  bool suspended = false;
  std::vector<std::string> log;
};

// A named persistent class that owns its children the way the engine's owners do.
class CData : public vlx::CDataTNamed {
public:
  CData(vlx::CDataUnknown* owner, LONG key) : CDataTNamed(owner, key) {}
  // The project's own data object: no owner, the factory given.
  explicit CData(XDataFactory* factory) : CDataTNamed(nullptr, 0) { m_pFactory = factory; }
  ~CData() override {
    if (destroyed) ++*destroyed;
  }

  LONG GetClassId() override { return classId; }
  LONGLONG GetKey64() override { return key64; }
  // Takes and drops a reference of its own, which must not bring the object down a second time.
  void OnLastRelease() override {
    if (hooks) ++*hooks;
    AddRef();
    Release();
    CDataTNamed::OnLastRelease();
  }
  bool AcceptChild(vlx::CDataUnknown* child) override {
    if (!accepts) return false;
    children.emplace_back(child);
    return true;
  }
  void ChildRemoved(vlx::CDataUnknown* child) override {
    auto it = std::find_if(children.begin(), children.end(), [&](auto& held) { return held.get() == child; });
    if (it == children.end()) return;
    XPtr<vlx::CDataUnknown> held = std::move(*it);
    children.erase(it);
    child->Detach();
  }
  bool FindRelated(LONG, LONG key, XDataUnknown** out) override {
    for (auto& child : children)
      if (child->GetKey() == key) return XObjCopyRef(static_cast<XDataUnknown*>(child.get()), out);
    return XNoInterface(out);
  }
  void AcceptKeyValue(LONG value) override { acceptedKey = value; }
  void EnumRefs(vlx::XAction* visitor) override {
    for (auto& ref : refs) visitor->VisitRef(ref.get());
  }
  void EnumChildren(vlx::XAction* visitor) override {
    for (auto& child : children) visitor->VisitChild(child.get());
  }

  LONG classId = -39;
  LONGLONG key64 = kNoKey64;
  bool accepts = true;
  int* hooks = nullptr;
  int* destroyed = nullptr;
  LONG acceptedKey = 0;
  std::vector<XPtr<vlx::CDataUnknown>> children;
  std::vector<XPtr<vlx::CDataUnknown>> refs;
};

// The count of an object, read by taking and dropping a reference.
inline LONG RefCount(vlx::XObj* object) {
  object->AddRef();
  return object->Release();
}

}  // namespace fakes
