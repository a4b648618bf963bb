#pragma once
// The pages of a publish job as the chart library's page elements, in the job's page order: a
// cover, an index and a contents element, and one laid-out chart per published sub-chart. Each
// element goes into the view the caller's value names, or into a new view of its own for the
// targets that publish one file per page.
#include <vector>

#include "PubKit/CPubDocStructure.h"
#include "PubKit/CViewIterator.h"
#include "PubKit/PubKitApi.h"
#include "ZTChart/elements/chart/CDataInterfaceHolder.h"

class CWnd;
class CZTPrintElem;
class CZTView;

class PUBKIT_API CZTElementIterator : public CViewIterator {
public:
  // The caller's value for the targets with one view per element: the views made are appended.
  struct CViewList {
    std::vector<CZTView*>* views;
    CWnd* parent;
  };

  class PUBKIT_API IZTElementIter : public CViewIterator::IViewIter {
  public:
    IZTElementIter(const CDataInterfaceHolder& holder, XProject* project, IPidMgr* store);
    IZTElementIter(const IZTElementIter&) = default;
    IZTElementIter& operator=(const IZTElementIter&) = default;
    virtual ~IZTElementIter() = default;

    void OnScenario(XChScenario*, void*) override {}
    void OnChart(XChart*, void*) override {}
    // A laid-out chart of the sub-chart, made as the job publishes it.
    void OnSubchart(XChSubChart* subChart, void* user) override;
    virtual void AddElement(CZTPrintElem* element, void* user);
    const CDataInterfaceHolder& GetDataInterfaceHolder() const { return m_holder; }

  private:
    CDataInterfaceHolder m_holder;
    CPubDocStructure m_job;
  };

  CZTElementIterator(const CDataInterfaceHolder& holder, XProject* project, IPidMgr* store);

  // The visitor is not used: the pages go to the inner one.
  void BeginIteration(IViewIter* visitor, void* user) override;
  // Lets the data interface prepare itself again and reloads the content order.
  void UpdateDataInterface();
  const CDataInterfaceHolder& GetDataInterfaceHolder() const { return m_holder; }

private:
  CDataInterfaceHolder m_holder;
  IZTElementIter m_inner;
};
