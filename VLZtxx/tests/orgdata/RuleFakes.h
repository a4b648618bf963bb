#pragma once
// Stand-in for a chart's conditional formats.
#include "ModelFakes.h"
#include "orgdata/chartfields/ClampingRules.h"
#include "vlx/XChDesign.h"
#include "vlx/XData.h"
#include "vlx/XIterator.h"
#include "vlx/XProperty.h"

namespace rulefakes {

// A chart's conditional formats: one rule without a condition whose formats are a design's.
class CRules : public XChClamping, public XChClampingItem, public XObject, public vlx::CObj {
public:
  explicit CRules(XChBoxDesign* design) : m_design(design) {}
  LONG GetId() override { return 0; }
  void EnumItems(XIterator** items) override {
    XPtr<CStdListIterator> list(new CStdListIterator);
    list->emplace_back(static_cast<XChClampingItem*>(this));
    XObjCopyRef(static_cast<XIterator*>(list.get()), items);
  }
  bool GetItem(LONG, XChClampingItem** item) override { return XNoInterface(item); }
  bool AddItem(XChClampingItem** item, XChClampingItem*) override { return XNoInterface(item); }
  bool IsEmpty() override { return false; }
  bool GetExpGroup(XChExpGroup** group) override { return XNoInterface(group); }
  bool GetBoxDesign(XChBoxDesign** design) override { return XObjCopyRef(m_design.get(), design); }
  bool GetDesignList(XChDesignList** out) override { return list ? XObjCopyRef(list.get(), out) : XNoInterface(out); }
  LONGLONG GetKey64() override { return -1; }
  bool IsDeleted() override { return false; }
  XProject* GetProject() override { return nullptr; }
  bool HasName() override { return false; }
  CString GetName() override { return CString(); }
  bool GetValue(XVariant* value) override {
    value->SetTag4(enabled);
    return true;
  }
  DWORD SetMarks(DWORD, bool) override { return 0; }
  DWORD GetMarks() override { return 0; }

  BYTE enabled = 1;
  XPtr<XChDesignList> list;  // when set, the rule's formats for every field and the box

private:
  XPtr<XChBoxDesign> m_design;
};

// Rules that list themselves in place, as a chart's do.
class CListedRules : public CRules, public vlx::XRuleList {
public:
  using CRules::CRules;
  size_t GetRuleCount() const override { return 1; }
  XChClampingItem* GetRuleAt(size_t) const override { return const_cast<CListedRules*>(this); }
  bool IsRuleAtEnabled(size_t) const override { return enabled & 1; }
};

// A design list of one item that holds one property, whatever field it stands for.
class CHeldList : public XChDesignList, public XChDesignItem, public XProped, public vlx::CObj {
public:
  explicit CHeldList(XProperty* held) : m_held(held) {}
  LONGLONG GetKey64() override { return -1; }
  LONG GetId() override { return -1; }
  void EnumItems(XIterator** items) override { XNoInterface(items); }
  bool GetItem(LONG kind, XChDesignItem** item) override {
    return kind == m_held->GetPropId() ? XObjCopyRef(static_cast<XChDesignItem*>(this), item) : XNoInterface(item);
  }
  bool GetOrCreateItem(XChDesignItem** item, LONG, LONG) override { return XNoInterface(item); }
  bool GetStyle(CDesignItemStyle&) override { return false; }
  bool GetProp(LONG, XProperty* property) override { return property->CompleteFrom(*m_held, m_held->GetMembers()); }
  void GetProps(LONG, IXPropAnalyzer*, IXPropSelector*) override {}
  LONG GetPropIds(const EXProperty** ids) override { return *ids = nullptr, 0; }

private:
  XPtr<XProperty> m_held;
};

}  // namespace rulefakes
