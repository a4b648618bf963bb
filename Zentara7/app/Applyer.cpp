#include "app/Applyer.h"

#include "document/ModelStrings.h"
#include "document/ZTTransaction.h"

CApplyer::CApplyer(CZTModel* model, UINT stepName) : m_model(model), m_stepName(ModelString(stepName)) {}

CApplyer::~CApplyer() = default;

void CApplyer::BeginChange() {
  m_transaction.reset();
  m_transaction = std::make_unique<CZTTransaction>(m_model, m_stepName.GetString());
}

void CApplyer::EndChange() {
  if (m_transaction) m_transaction->End(0, false);
}

void CApplyer::CancelChange() {
  if (m_transaction) m_transaction->Rollback();
}
