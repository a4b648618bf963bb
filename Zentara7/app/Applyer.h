#pragma once
// The undo step that a profile, directory or report dialog runs its change in: one transaction of
// the chart model, named when the applier is made. Subclasses write their holder back in Apply.
#include <memory>

#include "platform/CString.h"
#include "platform/Types.h"
#include "vlx/IApplyer.h"

class CZTModel;
class CZTTransaction;

class CApplyer : public IApplyer {
public:
  CApplyer(CZTModel* model, UINT stepName);
  // A transaction still open ends with the applier.
  ~CApplyer() override;
  CApplyer(const CApplyer&) = delete;
  CApplyer& operator=(const CApplyer&) = delete;

  void Apply() override {}
  // Ends any earlier transaction first.
  void BeginChange() override;
  void EndChange() override;
  void CancelChange() override;

private:
  CZTModel* m_model;
  std::unique_ptr<CZTTransaction> m_transaction;
  CString m_stepName;
};
