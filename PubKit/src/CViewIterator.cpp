#include "PubKit/CViewIterator.h"

#include "PubKit/CPubDocStructure.h"
#include "PubKit/ProjectLookup.h"
#include "vlx/XChart.h"

using namespace pubkit;

CViewIterator::CViewIterator(XProject* project, IPidMgr* store) : m_project(project), m_content(project), m_store(store) {
  m_content.Load(store);
}

void CViewIterator::BeginIteration(IViewIter* visitor, void* user) {
  CPubDocStructure job(m_project.get());
  job.SetPidManager(m_store);
  job.Load();

  class InternalIterator : public CContentIterator::IteratorInterface {
  public:
    InternalIterator(IViewIter* visitor, CPubDocStructure& job) : m_visitor(visitor), m_job(job) {}
    void* OnScenario(XChScenario* scenario, int32_t& skip, void* user) override {
      skip = m_job.IsElemExcluded(scenario->GetKey64());
      if (!skip) m_visitor->OnScenario(scenario, user);
      return nullptr;
    }
    void* OnChart(void*, XChart* chart, int32_t& skip, void* user) override {
      skip = m_job.IsElemExcluded(ObjectId(chart));
      if (!skip) m_visitor->OnChart(chart, user);
      return nullptr;
    }
    void* OnSubchart(void*, XChSubChart* subChart, void* user) override {
      if (StillInChart(subChart) && !m_job.IsElemExcluded(ObjectId(subChart))) m_visitor->OnSubchart(subChart, user);
      return nullptr;
    }

  private:
    static bool StillInChart(XChSubChart* subChart) {
      auto* data = dynamic_cast<XObject*>(subChart);
      return !data || !data->IsDeleted();
    }
    IViewIter* m_visitor;
    CPubDocStructure& m_job;
  } inner(visitor, job);

  if (visitor) m_content.BeginIteration(&inner, false, user);
}
