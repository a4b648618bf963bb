#include "objects/core/DataWalk.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#include "objects/core/CDataUnknown.h"
#include "vlx/XAction.h"
#include "vlx/XCast.h"
#include "vlx/XPtr.h"

namespace vlx {
namespace {

// Walks every object below a top, each before its children and the children in the order their
// owner enumerates them, with a stack of its own so that any depth is walked. An object is cast
// once, when its owner hands it over; visit() gets it with what the cast gave. Handle is how the
// stack holds an object until it is walked: a reference, or a plain pointer where the action
// releases nothing of the branch.
template <class Handle>
class CDataWalk : public XAction {
public:
  void Below(CDataUnknown* top) {
    std::vector<Pending> pending;
    childrenOf(static_cast<XDataUnknown*>(top), top, pending);
    while (!pending.empty()) {
      const Pending next = std::move(pending.back());
      pending.pop_back();
      XDataUnknown* const data = Raw(next.data);
      visit(data, next.own);
      childrenOf(data, next.own, pending);
    }
  }

  void VisitChild(XObj* child) override {
    XDataUnknown* const data = child ? child->QueryData() : nullptr;
    if (data && m_pending && (!m_enters || m_enters(data))) m_pending->push_back({Handle(data), ownOf(data)});
  }

protected:
  explicit CDataWalk(bool (*enters)(XDataUnknown*) = nullptr) : m_enters(enters) {}
  ~CDataWalk() = default;
  virtual void visit(XDataUnknown* data, CDataUnknown* own) = 0;

private:
  struct Pending {
    Handle data;
    CDataUnknown* own;  // the same object when it is one of the engine's, else null
  };

  // An object of the class met last casts as that one did: one class always casts to the same
  // offset, and an owner's children are mostly of one class.
  CDataUnknown* ownOf(XDataUnknown* data) {
    uintptr_t vtable;
    std::memcpy(&vtable, static_cast<const void*>(data), sizeof vtable);
    auto* const bytes = reinterpret_cast<char*>(data);
    if (vtable == m_lastClass)
      return m_lastOffset == kNotOwn ? nullptr : reinterpret_cast<CDataUnknown*>(bytes + m_lastOffset);
    CDataUnknown* const own = XCast<CDataUnknown>(data);
    m_lastClass = vtable;
    m_lastOffset = own ? reinterpret_cast<char*>(own) - bytes : kNotOwn;
    return own;
  }

  static XDataUnknown* Raw(const XPtr<XDataUnknown>& data) { return data.get(); }
  static XDataUnknown* Raw(XDataUnknown* data) { return data; }

  // The children go on the stack last first, so that the first is walked next.
  void childrenOf(XDataUnknown* data, CDataUnknown* own, std::vector<Pending>& pending) {
    const size_t first = pending.size();
    m_pending = &pending;
    if (own) own->EnumerateChildren(this);
    else data->DoEnum(this);
    m_pending = nullptr;
    std::reverse(pending.begin() + static_cast<std::ptrdiff_t>(first), pending.end());
  }

  static constexpr std::ptrdiff_t kNotOwn = PTRDIFF_MIN;

  bool (*const m_enters)(XDataUnknown*);      // null: every object
  std::vector<Pending>* m_pending = nullptr;  // where the enumerated children go
  uintptr_t m_lastClass = 0;                  // the vtable of the child cast last
  std::ptrdiff_t m_lastOffset = kNotOwn;      // where its own object lies from it
};

class CForAllDataWalk final : public CDataWalk<XPtr<XDataUnknown>> {
public:
  explicit CForAllDataWalk(XDataAction* action, bool (*enters)(XDataUnknown*) = nullptr)
      : CDataWalk(enters), m_action(action) {}

private:
  void visit(XDataUnknown* data, CDataUnknown*) override { m_action->Apply(data); }

  XDataAction* const m_action;
};

class COwnDataWalk final : public CDataWalk<XDataUnknown*> {
public:
  explicit COwnDataWalk(XOwnDataAction* action) : m_action(action) {}

private:
  void visit(XDataUnknown*, CDataUnknown* own) override {
    if (own) m_action->Apply(own);
  }

  XOwnDataAction* const m_action;
};

}  // namespace

void ForAllData(CDataUnknown* top, XDataAction* action) {
  if (!top || !action) return;
  action->Apply(static_cast<XDataUnknown*>(top));
  CForAllDataWalk(action).Below(top);
}

void ForAllDataWhere(CDataUnknown* top, XDataAction* action, bool (*enters)(XDataUnknown*)) {
  if (!top || !action || !enters || !enters(static_cast<XDataUnknown*>(top))) return;
  action->Apply(static_cast<XDataUnknown*>(top));
  CForAllDataWalk(action, enters).Below(top);
}

void ForAllOwnData(CDataUnknown* top, XOwnDataAction* action) {
  if (!top || !action) return;
  action->Apply(top);
  COwnDataWalk(action).Below(top);
}

}  // namespace vlx
