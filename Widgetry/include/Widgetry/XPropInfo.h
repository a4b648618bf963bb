#pragma once
// The property panel's model: one working property per category of format attributes, merged
// from everything selected, each attribute knowing whether it can be edited and whether the
// selection agrees on it. An edited attribute goes back to the selection as one property with
// the mask of that attribute's fields.
//
// One instance follows the active chart view through the hub; dialogs make private ones, which
// ignore the hub.
#include <map>
#include <vector>

#include "Widgetry/AttributeSinks.h"
#include "ZTViewCtrl/XChartApp.h"
#include "sheets/IXPropEvent.h"
#include "vlx/XPropAgent.h"
#include "vlx/XPtr.h"

class CXPropCtgr;
class CXPropInfo;
class IXPropSheetCallBack;

// Attribute states.
enum : int { kAttrDisabled = 0, kAttrReadOnly = 1, kAttrEditable = 2, kAttrDoubtful = 3 };

class CXPropAttr {
public:
  explicit CXPropAttr(LONG flag) : m_flag(flag) {}
  CXPropAttr(const CXPropAttr&) = delete;
  CXPropAttr& operator=(const CXPropAttr&) = delete;
  virtual ~CXPropAttr() = default;

  // load: the bound field into the attribute's value; else the value into the field.
  virtual void doExchange(bool load) { (void)load; }
  // Applies the attribute's value to the selection; false while disabled.
  virtual bool onStoreCtl();
  virtual bool getChildRows(int& first, int& last) {
    first = last = -1;
    return false;
  }
  virtual void releaseObjects() {}

  int getState() const { return m_state; }
  void setState(int state) { m_state = state; }
  bool isDisabled() const { return m_state == kAttrDisabled; }
  bool isReadOnly() const { return m_state == kAttrReadOnly; }
  bool isEditable() const { return m_state == kAttrEditable || m_state == kAttrDoubtful; }
  bool isDoubtful() const { return m_state == kAttrDoubtful; }
  void doInclude() { m_state = kAttrEditable; }
  LONG getPropFlag() const { return m_flag; }
  CXPropCtgr* getPropCtgr() const { return m_parent; }
  CXPropInfo* getPropInfo() const;

private:
  friend class CXPropCtgr;
  CXPropCtgr* m_parent = nullptr;
  int m_state = kAttrDisabled;
  LONG m_flag;
};

class CXPropCtgr : public CXPropAttr {
public:
  using AttrIter = void (*)(CXPropAttr* attr, void* user);
  using AttrCond = bool (*)(CXPropAttr* attr, void* user);

  // Takes its own reference to the property and enters itself into the model.
  CXPropCtgr(XProperty* property, CXPropInfo* info);

  void doExchange(bool load) override;
  bool getChildRows(int& first, int& last) override;
  // Applies the attribute's fields of the working property to the selection.
  virtual bool doSetXProp(CXPropAttr* attr);

  int addAttr(CXPropAttr* attr);
  int operator+(CXPropAttr* attr) { return addAttr(attr); }

  bool isPassiveCategory() const { return m_passive; }
  // Passive: every attribute disabled and its objects let go.
  void setPassive(bool passive);
  int getFirstRow() const { return m_first; }
  int getLastRow() const { return m_last; }
  int getItsRow() const { return m_first - 1; }
  CXPropInfo* getPropInfo() const { return m_info; }
  XProperty* getXProperty() const { return m_property.get(); }
  // The attribute `offset` rows after the first one; null outside the category.
  CXPropAttr* attrAt(int offset) const;

  CXPropAttr* findFirstAttr(AttrCond cond, void* user) const;
  CXPropAttr* findLastAttr(AttrCond cond, void* user) const;
  void forEachAttr(AttrIter iter, void* user) const;

  // Iteration functions: user is the property (or null), the load flag, nothing, the property.
  static void exchangeAttr(CXPropAttr* attr, void* property);
  static void exchangeCtgr(CXPropCtgr* ctgr, void* load);
  static void disable(CXPropAttr* attr, void* user);
  static bool testPropId(CXPropCtgr* ctgr, void* property);
  static void passivate(CXPropCtgr* ctgr, void* user);
  static void activate(CXPropCtgr* ctgr, void* user);

private:
  CXPropInfo* m_info;
  XPtr<XProperty> m_property;
  bool m_passive = true;
  int m_first = -1;
  int m_last = -1;
};

class CXPropInfo : public INotifyElement, public IXPropAnalyzer, public IXPropEvent {
public:
  using CtgIter = void (*)(CXPropCtgr* ctgr, void* user);
  using CtgCond = bool (*)(CXPropCtgr* ctgr, void* user);

  class CFnInfo {
  public:
    CFnInfo(CtgIter iter, void* user, bool fromFirst = true) : m_iter(iter), m_user(user), m_fromFirst(fromFirst) {}
    CFnInfo(CtgCond cond, void* user, bool fromFirst = true) : m_cond(cond), m_user(user), m_fromFirst(fromFirst) {}
    CtgIter getIter() const { return m_iter; }
    CtgCond getCond() const { return m_cond; }
    void* getUser() const { return m_user; }
    bool isFromFirst() const { return m_fromFirst; }
    CXPropCtgr* getResult() const { return m_result; }
    void setResult(CXPropCtgr* result) { m_result = result; }

  private:
    CtgIter m_iter = nullptr;
    CtgCond m_cond = nullptr;
    void* m_user;
    bool m_fromFirst;
    CXPropCtgr* m_result = nullptr;
  };

  CXPropInfo();
  CXPropInfo(const CXPropInfo&) = delete;
  CXPropInfo& operator=(const CXPropInfo&) = delete;
  ~CXPropInfo() override;

  // The process-wide model, registered at the tail of the hub's list.
  static CXPropInfo* createGlobalPropInfo(XChartApp* app);
  static void releaseGlobalPropInfo();
  static CXPropInfo* getGlobalPropInfo();
  static void setGlobalPropSheetCallBack(IXPropSheetCallBack* callBack);
  static IXPropSheetCallBack* getGlobalPropSheetCallBack();

  // INotifyElement; only the global instance reacts.
  void OnItemsChanged(XUpdator* updator) override;
  void OnSelectionChanged(ISelectionChange* change, CZTView* view) override;
  void OnDocumentOpened(XProject*) override {}
  void OnDocumentClosed(XProject* project) override;

  // IXPropAnalyzer
  void prepareAnalyzer() override { passivateCategories(); }
  bool analyze(XProperty* property) override;
  IXPropAgent* getPropAgent() const { return m_agent.get(); }
  void setPropAgent(IXPropAgent* agent);
  // Drops the agent only when it is the current one.
  void releasePropAgent(IXPropAgent* agent);
  IXPropSelector* getPropSelector() const { return m_selector.get(); }
  void setPropSelector(IXPropSelector* selector);
  void refreshAnalyzer();

  // IXPropEvent
  bool onApply(CStdPropList* list, EApplyMode mode) override;
  EPropEventType GetType() override { return 1; }

  // The working properties of the active categories in ascending kind, without the kinds the
  // selector names; duplicates with copy; the merge list's properties added as duplicates.
  CStdPropList* createStdPropList(IXPropSelector* selector, bool copy, CStdPropList* merge);
  bool doSetXProp(XProperty* property, LONG mask);
  bool getFieldPropList(XChFieldDef* field, CStdPropList* list, const EXProperty* kinds);
  void setFieldPropList(XChFieldDef* field, CStdPropList* list);

  // Rows, numbered from 1.
  int addCtgr(CXPropCtgr* ctgr);
  int addAttr(CXPropAttr* attr);
  int getPropCount() const { return int(m_rows.size()); }
  bool isValidRow(int row) const { return row >= 1 && row <= getPropCount(); }
  CXPropAttr* getPropAttr(int row) const { return isValidRow(row) ? m_rows[size_t(row - 1)] : nullptr; }
  CXPropCtgr* getPropCtgr(EXProperty kind) const;
  CXPropCtgr* getBoxCtgr() const { return getPropCtgr(XP_BOX); }
  CXPropCtgr* getLineCtgr() const { return getPropCtgr(XP_LINE); }
  CXPropCtgr* getTextCtgr() const { return getPropCtgr(XP_TEXT); }
  CXPropCtgr* getPictCtgr() const { return getPropCtgr(XP_PICTURE); }
  CXPropCtgr* getSpacingCtgr() const { return getPropCtgr(XP_SPACING); }
  CXPropCtgr* getPosLayoutCtgr() const { return getPropCtgr(XP_POS_LAYOUT); }

  CXPropCtgr* findFirstCtg(CtgCond cond, void* user);
  CXPropCtgr* findLastCtg(CtgCond cond, void* user);
  void forEachCtg(CtgIter iter, void* user);
  void doAction(CFnInfo& info);
  void passivateCategories() { forEachCtg(&CXPropCtgr::passivate, nullptr); }

  // The sinks of the toolbar's attributes; null when there is nothing to edit.
  IXBoxShapeSink* getBoxShape();
  IXColorSink* getBoxBackground();
  IXBrdStSink* getBorderStyle();
  IXColorSink* getBorderColor();
  IXLnStSink* getBorderLine();
  IXLnStSink* getLnStyle();
  IXColorSink* getLnColor();
  IXLnWdSink* getLnWidth();
  IXArrowSink* getLnArrow();
  IXColorSink* getTextColor();
  IXTextSink* getText();

protected:
  void releasePropAgent();
  void releasePropSelector();
  void initInfo();
  void exitInfo();
  void doEchangeCategories();
  bool isGlobal() const { return this == s_global; }

private:
  // The attribute of an editable row of a kind's category, cast to its sink.
  template <class Sink>
  Sink* sinkAt(EXProperty kind, int offset);

  XPtr<IXPropSelector> m_selector;
  XPtr<IXPropAgent> m_agent;
  std::vector<CXPropAttr*> m_rows;
  std::map<EXProperty, CXPropCtgr*> m_kinds;

  static CXPropInfo* s_global;
  static IXPropSheetCallBack* s_callBack;
};

// The application's model, or null before start-up made it.
inline CXPropInfo* GetGlobalPropInfo() { return CXPropInfo::getGlobalPropInfo(); }
