#include "Widgetry/XPropInfo.h"

#include "ZTChart/view/ISelectionChange.h"
#include "pickers/propinfo/PropAttrs.h"
#include "vlx/XIterator.h"

CXPropInfo* CXPropInfo::s_global = nullptr;
IXPropSheetCallBack* CXPropInfo::s_callBack = nullptr;

// --- CXPropAttr ---

CXPropInfo* CXPropAttr::getPropInfo() const { return m_parent ? m_parent->getPropInfo() : nullptr; }

bool CXPropAttr::onStoreCtl() {
  if (isDisabled()) return false;
  m_state = kAttrEditable;
  doExchange(false);
  return m_parent && m_parent->doSetXProp(this);
}

// --- CXPropCtgr ---

CXPropCtgr::CXPropCtgr(XProperty* property, CXPropInfo* info) : CXPropAttr(0), m_info(info), m_property(property) {
  if (m_info) m_info->addCtgr(this);
}

void CXPropCtgr::doExchange(bool load) {
  forEachAttr(&CXPropCtgr::exchangeAttr, load ? m_property.get() : nullptr);
}

bool CXPropCtgr::getChildRows(int& first, int& last) {
  first = m_first;
  last = m_last;
  return true;
}

bool CXPropCtgr::doSetXProp(CXPropAttr* attr) {
  return attr && m_info && m_info->doSetXProp(m_property.get(), attr->getPropFlag());
}

int CXPropCtgr::addAttr(CXPropAttr* attr) {
  if (!attr || !m_info) {
    delete attr;
    return -1;
  }
  attr->m_parent = this;
  const int row = m_info->addAttr(attr);
  if (m_first == -1) m_first = row;
  m_last = row;
  return row;
}

void CXPropCtgr::setPassive(bool passive) {
  m_passive = passive;
  if (!passive) return;
  forEachAttr(
      [](CXPropAttr* attr, void*) {
        disable(attr, nullptr);
        attr->releaseObjects();
      },
      nullptr);
}

CXPropAttr* CXPropCtgr::attrAt(int offset) const {
  if (m_first == -1 || offset < 0 || m_first + offset > m_last || !m_info) return nullptr;
  return m_info->getPropAttr(m_first + offset);
}

CXPropAttr* CXPropCtgr::findFirstAttr(AttrCond cond, void* user) const {
  if (m_first == -1 || !m_info) return nullptr;
  for (int row = m_first; row <= m_last; ++row)
    if (CXPropAttr* attr = m_info->getPropAttr(row); attr && cond(attr, user)) return attr;
  return nullptr;
}

CXPropAttr* CXPropCtgr::findLastAttr(AttrCond cond, void* user) const {
  if (m_first == -1 || !m_info) return nullptr;
  for (int row = m_last; row >= m_first; --row)
    if (CXPropAttr* attr = m_info->getPropAttr(row); attr && cond(attr, user)) return attr;
  return nullptr;
}

void CXPropCtgr::forEachAttr(AttrIter iter, void* user) const {
  if (m_first == -1 || !m_info) return;
  for (int row = m_first; row <= m_last; ++row)
    if (CXPropAttr* attr = m_info->getPropAttr(row)) iter(attr, user);
}

void CXPropCtgr::exchangeAttr(CXPropAttr* attr, void* user) {
  auto* property = static_cast<XProperty*>(user);
  if (!property) {
    attr->doExchange(false);
    return;
  }
  attr->doExchange(true);
  const LONG flag = attr->getPropFlag();
  const LONG set = property->GetMembers();
  if ((property->AllMembers & flag) && (property->GetAllMembers() & flag) == flag)
    attr->setState((set & flag) != flag ? kAttrDoubtful : kAttrEditable);
  else
    attr->setState(kAttrReadOnly);
}

void CXPropCtgr::exchangeCtgr(CXPropCtgr* ctgr, void* load) { ctgr->doExchange(load != nullptr); }

void CXPropCtgr::disable(CXPropAttr* attr, void*) { attr->setState(kAttrDisabled); }

bool CXPropCtgr::testPropId(CXPropCtgr* ctgr, void* user) {
  auto* property = static_cast<XProperty*>(user);
  return property && ctgr->getXProperty() && ctgr->getXProperty()->GetPropId() == property->GetPropId();
}

void CXPropCtgr::passivate(CXPropCtgr* ctgr, void*) { ctgr->setPassive(true); }

void CXPropCtgr::activate(CXPropCtgr* ctgr, void*) { ctgr->m_passive = false; }

// --- CXPropInfo: construction and the global instance ---

CXPropInfo::CXPropInfo() { initInfo(); }

CXPropInfo::~CXPropInfo() {
  if (s_global == this) s_global = nullptr;
  releasePropAgent();
  releasePropSelector();
  exitInfo();
  UnregisterFrom(GetRegisteredApp());
}

void CXPropInfo::initInfo() {
  CreatePropCategories(this);
  passivateCategories();
}

void CXPropInfo::exitInfo() {
  while (!m_rows.empty()) {
    delete m_rows.back();
    m_rows.pop_back();
  }
  m_kinds.clear();
}

CXPropInfo* CXPropInfo::createGlobalPropInfo(XChartApp* app) {
  auto* info = new CXPropInfo();
  s_global = info;
  info->RegisterIn(app);
  return info;
}

void CXPropInfo::releaseGlobalPropInfo() {
  CXPropInfo* info = s_global;
  if (!info) return;
  s_global = nullptr;
  if (XChartApp* app = info->GetRegisteredApp(); app && app->isRegistered(info)) info->UnregisterFrom(app);
  delete info;
}

CXPropInfo* CXPropInfo::getGlobalPropInfo() { return s_global; }

void CXPropInfo::setGlobalPropSheetCallBack(IXPropSheetCallBack* callBack) { s_callBack = callBack; }

IXPropSheetCallBack* CXPropInfo::getGlobalPropSheetCallBack() { return s_callBack; }

// --- hub notifications ---

void CXPropInfo::OnItemsChanged(XUpdator* updator) {
  // What the agent handed in again reaches the attributes only through the exchange.
  if (isGlobal() && m_agent && m_agent->onItemsChanged(this, updator)) doEchangeCategories();
}

void CXPropInfo::OnSelectionChanged(ISelectionChange* change, CZTView*) {
  if (!isGlobal() || !change) return;
  if (IXPropAgent* agent = change->getPropAgent()) setPropAgent(agent);
}

void CXPropInfo::OnDocumentClosed(XProject*) {
  if (isGlobal()) setPropAgent(nullptr);
}

// --- rows and categories ---

int CXPropInfo::addCtgr(CXPropCtgr* ctgr) {
  if (!ctgr) return -1;
  if (XProperty* property = ctgr->getXProperty()) m_kinds.emplace(property->GetPropId(), ctgr);
  return addAttr(ctgr);
}

int CXPropInfo::addAttr(CXPropAttr* attr) {
  m_rows.push_back(attr);
  return getPropCount();
}

CXPropCtgr* CXPropInfo::getPropCtgr(EXProperty kind) const {
  const auto found = m_kinds.find(kind);
  return found == m_kinds.end() ? nullptr : found->second;
}

void CXPropInfo::doAction(CFnInfo& info) {
  const int count = getPropCount();
  const auto category = [this](int row) {
    CXPropAttr* attr = getPropAttr(row);
    auto* ctgr = dynamic_cast<CXPropCtgr*>(attr);
    return ctgr && ctgr->getPropInfo() == this ? ctgr : nullptr;
  };
  if (info.getIter()) {
    for (int row = 1; row <= count; ++row)
      if (CXPropCtgr* ctgr = category(row)) info.getIter()(ctgr, info.getUser());
    return;
  }
  if (!info.getCond()) return;
  const int step = info.isFromFirst() ? 1 : -1;
  for (int row = info.isFromFirst() ? 1 : count; row >= 1 && row <= count; row += step) {
    CXPropCtgr* ctgr = category(row);
    if (ctgr && info.getCond()(ctgr, info.getUser())) {
      info.setResult(ctgr);
      return;
    }
  }
}

CXPropCtgr* CXPropInfo::findFirstCtg(CtgCond cond, void* user) {
  CFnInfo info(cond, user, true);
  doAction(info);
  return info.getResult();
}

CXPropCtgr* CXPropInfo::findLastCtg(CtgCond cond, void* user) {
  CFnInfo info(cond, user, false);
  doAction(info);
  return info.getResult();
}

void CXPropInfo::forEachCtg(CtgIter iter, void* user) {
  CFnInfo info(iter, user);
  doAction(info);
}

// --- analysis ---

bool CXPropInfo::analyze(XProperty* property) {
  if (!property) return false;
  CXPropCtgr* ctgr = findFirstCtg(&CXPropCtgr::testPropId, property);
  if (!ctgr || !ctgr->getXProperty()) return false;
  if (!ctgr->isPassiveCategory()) return ctgr->getXProperty()->Intersect(*property);
  const bool copied = ctgr->getXProperty()->CopyFrom(*property);
  CXPropCtgr::activate(ctgr, nullptr);
  return copied;
}

void CXPropInfo::doEchangeCategories() {
  forEachCtg(
      [](CXPropCtgr* ctgr, void*) {
        if (!ctgr->isPassiveCategory()) ctgr->doExchange(true);
      },
      nullptr);
}

void CXPropInfo::refreshAnalyzer() {
  prepareAnalyzer();
  if (IXPropAgent* agent = m_agent.get()) {
    bool asked = false;
    XPtr<XIterator> objects;
    if (XObjQueryIterator(agent, &objects) && objects && objects->Restart()) {
      XPtr<vlx::XObj> object;
      while (objects->GetNext(&object)) {
        asked = true;
        if (auto* proped = dynamic_cast<XProped*>(object.get())) proped->GetProps(0, this, m_selector.get());
      }
    }
    if (!asked) agent->GetProps(0, this, m_selector.get());
  }
  doEchangeCategories();
}

void CXPropInfo::setPropAgent(IXPropAgent* agent) {
  if (m_agent && m_agent->isBusy()) return;
  if (agent && agent->isBusy()) return;
  if (agent != m_agent.get()) m_agent = agent;
  refreshAnalyzer();
}

void CXPropInfo::releasePropAgent(IXPropAgent* agent) {
  // A tool that is going away is let go even while it is busy: nothing may keep it past its view.
  if (!agent || agent != m_agent.get()) return;
  releasePropAgent();
  refreshAnalyzer();
}

void CXPropInfo::releasePropAgent() { m_agent.Release(); }

void CXPropInfo::setPropSelector(IXPropSelector* selector) {
  if (selector != m_selector.get()) m_selector = selector;
  refreshAnalyzer();
}

void CXPropInfo::releasePropSelector() { m_selector.Release(); }

// --- apply ---

bool CXPropInfo::onApply(CStdPropList* list, EApplyMode mode) {
  if (!m_agent) return false;
  if (list) return m_agent->setStdPropList(list, mode);
  CStdPropList* own = createStdPropList(nullptr, false, nullptr);
  const bool applied = m_agent->setStdPropList(own, mode);
  delete own;
  return applied;
}

CStdPropList* CXPropInfo::createStdPropList(IXPropSelector* selector, bool copy, CStdPropList* merge) {
  auto* list = new CStdPropList();
  for (const auto& [kind, ctgr] : m_kinds) {
    if (ctgr->isPassiveCategory() || !ctgr->getXProperty()) continue;
    if (selector && selector->hasPropId(kind)) continue;
    if (copy) list->AddCopy(ctgr->getXProperty());
    else list->Add(ctgr->getXProperty());
  }
  if (merge) {
    merge->ForEach([list, copy](XProperty* property) {
      // Intersecting into a working property itself would change what the panel shows.
      XProperty* held = copy ? nullptr : list->Find(property->GetPropId());
      XPtr<XProperty> own;
      if (held && held->Duplicate(&own) && own) {
        list->Remove(property->GetPropId());
        list->Add(own.get());
      }
      list->AddCopy(property);
    });
  }
  return list;
}

bool CXPropInfo::doSetXProp(XProperty* property, LONG mask) {
  return m_agent && m_agent->setXProp(property, mask);
}

bool CXPropInfo::getFieldPropList(XChFieldDef* field, CStdPropList* list, const EXProperty* kinds) {
  return m_agent && m_agent->getFieldPropList(field, list, kinds);
}

void CXPropInfo::setFieldPropList(XChFieldDef* field, CStdPropList* list) {
  if (m_agent) m_agent->setFieldPropList(field, list);
}

// --- sinks ---

template <class Sink>
Sink* CXPropInfo::sinkAt(EXProperty kind, int offset) {
  CXPropCtgr* ctgr = getPropCtgr(kind);
  if (!ctgr || ctgr->isPassiveCategory()) return nullptr;
  CXPropAttr* attr = ctgr->attrAt(offset);
  return attr && attr->isEditable() ? dynamic_cast<Sink*>(attr) : nullptr;
}

IXBoxShapeSink* CXPropInfo::getBoxShape() { return sinkAt<IXBoxShapeSink>(XP_BOX, 0); }
IXColorSink* CXPropInfo::getBoxBackground() { return sinkAt<IXColorSink>(XP_BOX, 1); }
IXBrdStSink* CXPropInfo::getBorderStyle() { return sinkAt<IXBrdStSink>(XP_BOX, 2); }
IXColorSink* CXPropInfo::getBorderColor() { return sinkAt<IXColorSink>(XP_BOX, 3); }
IXLnStSink* CXPropInfo::getBorderLine() { return sinkAt<IXLnStSink>(XP_BOX, 4); }
IXLnStSink* CXPropInfo::getLnStyle() { return sinkAt<IXLnStSink>(XP_LINE, 0); }
IXColorSink* CXPropInfo::getLnColor() { return sinkAt<IXColorSink>(XP_LINE, 1); }
IXLnWdSink* CXPropInfo::getLnWidth() { return sinkAt<IXLnWdSink>(XP_LINE, 2); }
IXArrowSink* CXPropInfo::getLnArrow() { return sinkAt<IXArrowSink>(XP_LINE, 3); }
IXColorSink* CXPropInfo::getTextColor() { return sinkAt<IXColorSink>(XP_TEXT, 3); }

IXTextSink* CXPropInfo::getText() {
  CXPropCtgr* ctgr = getTextCtgr();
  return ctgr && !ctgr->isPassiveCategory() ? dynamic_cast<IXTextSink*>(ctgr) : nullptr;
}
