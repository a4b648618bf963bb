#pragma once
// One step of a wizard run and the manager's ordered, owning list of steps. Adapters put their
// steps at the head of the list; the engine appends its own behind them.
#include <memory>
#include <vector>

#include "ZT5Wizard/ZT5WizardApi.h"

class CWizardManager;
class CXWizardPage;

class ZT5WIZARD_API CWizardAction {
public:
  explicit CWizardAction(CWizardManager* manager) : m_pManager(manager) {}
  virtual ~CWizardAction() = default;
  CWizardAction(const CWizardAction&) = delete;
  CWizardAction& operator=(const CWizardAction&) = delete;

  virtual bool OnNext() { return true; }
  // Reads the step's settings from the manager's parameter store.
  virtual bool Load() { return true; }
  virtual bool CheckSource() { return true; }
  // The last step of a run finishes it: its result is the manager's OnFinish.
  virtual bool Execute();
  virtual bool Save() { return true; }
  virtual bool IsCanceled();
  // Steps without a page of their own answer null.
  virtual CXWizardPage* CreatePage() { return nullptr; }
  virtual bool IsActive() { return true; }

  CWizardManager* GetManager() const { return m_pManager; }

protected:
  CWizardManager* m_pManager;
};

class ZT5WIZARD_API CWizardActionList {
public:
  CWizardActionList() = default;
  CWizardActionList(const CWizardActionList&) = delete;
  CWizardActionList& operator=(const CWizardActionList&) = delete;

  // The list takes the step over.
  void AddHead(CWizardAction* action);
  void AddTail(CWizardAction* action);
  int GetCount() const { return static_cast<int>(m_actions.size()); }
  bool IsEmpty() const { return m_actions.empty(); }
  CWizardAction* GetAt(int index) const;
  CWizardAction* GetHead() const { return GetAt(0); }
  CWizardAction* GetTail() const { return GetAt(GetCount() - 1); }
  // The step's place counted from 0, or -1 when it is not in the list.
  int Find(const CWizardAction* action) const;
  // Deletes the step when the list holds it.
  void Remove(const CWizardAction* action);
  // Deletes every step.
  void RemoveAll() { m_actions.clear(); }

private:
  std::vector<std::unique_ptr<CWizardAction>> m_actions;
};
