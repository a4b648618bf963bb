#include "document/ZTTransaction.h"

#include "document/XPropList.h"
#include "document/ZTModel.h"
#include "vlx/XProperty.h"

CZTCommand::CZTCommand(vlx::XObj* target, LONG begin, LONG end) : XCommand(kEmptyCode, nullptr, target), beginHint(begin), endHint(end) {}

CZTCommand::CZTCommand(const XCommand& command, LONG begin, LONG end) : XCommand(command), beginHint(begin), endHint(end) {}

CZTCommand::CZTCommand(XProperty* property, vlx::XObj* target, LONG begin, LONG end)
    : XCommand(kSetPropertyCode, property, target), beginHint(begin), endHint(end) {}

CZTCommand::CZTCommand(CXPropList* properties, vlx::XObj* target, LONG begin, LONG end)
    : XCommand(kSetPropertyCode, properties, target), beginHint(begin), endHint(end) {}

CZTCommand::CZTCommand(const XVariant& argument, vlx::XObj* target, LONG begin, LONG end)
    : XCommand(kAssignCode, nullptr, target), beginHint(begin), endHint(end) {
  value = argument;
}

CZTTransaction::CZTTransaction(CZTModel* model, const WCHAR* name, LONG beginHint, bool beginNow, int recordUndo,
                               bool announceOnly)
    : m_model(model), m_announceOnly(announceOnly) {
  if (beginNow) Begin(name, beginHint, recordUndo);
}

CZTTransaction::~CZTTransaction() { End(0, false); }

void CZTTransaction::Begin(const WCHAR* name, LONG beginHint, int recordUndo) {
  if (m_open || !m_model) return;
  m_model->BeginTransaction(name, beginHint, 0, recordUndo);
  m_open = true;
}

LONG CZTTransaction::End(LONG endHint, bool merge) {
  if (!m_open || !m_model) return CZTModel::kNoTransaction;
  m_open = false;
  return m_model->EndTransaction(endHint, merge, m_announceOnly);
}

void CZTTransaction::Rollback() {
  if (!m_open || !m_model) return;
  m_open = false;
  m_model->Rollback();
}

bool CZTTransaction::SetText(const WCHAR* name, bool force) {
  return m_open && m_model && name && m_model->SetStepText(name, force);
}
