#pragma once
// Walks the content of a publish job in its contents order and reports only what the job
// publishes.
#include "PubKit/CContentIterator.h"
#include "PubKit/PubKitApi.h"

class PUBKIT_API CViewIterator {
public:
  class IViewIter {
  public:
    virtual void OnScenario(XChScenario* scenario, void* user) = 0;
    virtual void OnChart(XChart* chart, void* user) = 0;
    virtual void OnSubchart(XChSubChart* subChart, void* user) = 0;

  protected:
    ~IViewIter() = default;
  };

  // Loads the content order from the store.
  CViewIterator(XProject* project, IPidMgr* store);
  virtual ~CViewIterator() = default;
  CViewIterator(const CViewIterator&) = default;
  CViewIterator& operator=(const CViewIterator&) = default;

  virtual void BeginIteration(IViewIter* visitor, void* user);
  CContentIterator& GetContentIterator() { return m_content; }
  IPidMgr* GetPidManager() const { return m_store; }
  XProject* GetProject() const { return m_project.get(); }

private:
  XPtr<XProject> m_project;
  CContentIterator m_content;
  IPidMgr* m_store;
};
