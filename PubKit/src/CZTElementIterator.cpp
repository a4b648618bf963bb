#include "PubKit/CZTElementIterator.h"

#include "PubKit/CPubKit.h"
#include "ZTChart/elements/chart/CZTChart.h"
#include "ZTChart/elements/chart/CZTChartAttr.h"
#include "ZTChart/elements/chart/PrintElements.h"
#include "ZTChart/view/CZTView.h"

namespace {

bool OneViewPerElement(LONG target) { return target == kTargetViewer || target == kTargetHtml; }

}  // namespace

CZTElementIterator::IZTElementIter::IZTElementIter(const CDataInterfaceHolder& holder, XProject* project,
                                                   IPidMgr* store)
    : m_holder(holder), m_job(project) {
  m_job.SetPidManager(store);
  m_job.Load();
}

void CZTElementIterator::IZTElementIter::OnSubchart(XChSubChart* subChart, void* user) {
  CZTChartAttr attributes;
  m_job.GetChartAttr(&attributes);
  attributes.needShadow = false;
  attributes.enableShowSymbols = false;
  attributes.waitLinkImages = !OneViewPerElement(m_job.GetPublishTargetType());
  auto* chart = new CZTChart(subChart, &attributes);
  chart->SetPubAdvancedDataInterface(m_holder);
  chart->Init(nullptr, nullptr);
  AddElement(chart, user);
}

void CZTElementIterator::IZTElementIter::AddElement(CZTPrintElem* element, void* user) {
  if (!element || !user) {
    delete element;
    return;
  }
  if (!OneViewPerElement(m_job.GetPublishTargetType())) {
    static_cast<CZTView*>(user)->AddRenderObject(element);
    return;
  }
  auto* list = static_cast<CViewList*>(user);
  CPubKit::CDefaultViewFactory plain;
  CZTView* view = CPubKit::MakeView(plain, list->parent);
  view->AddRenderObject(element);
  list->views->push_back(view);
}

CZTElementIterator::CZTElementIterator(const CDataInterfaceHolder& holder, XProject* project, IPidMgr* store)
    : CViewIterator(project, store), m_holder(holder), m_inner(holder, project, store) {}

void CZTElementIterator::BeginIteration(IViewIter*, void* user) {
  if (!m_holder) return;
  int codes[4], count = 0;
  m_holder->GetSteps(codes, count);
  for (int i = 0; i < count; ++i) {
    switch (codes[i]) {
      case kItemCover: m_inner.AddElement(new CZTCover(m_holder), user); break;
      case kItemIndex: m_inner.AddElement(new CZTIndex(m_holder), user); break;
      case kItemContents: m_inner.AddElement(new CZTContent(m_holder), user); break;
      case kItemCharts: CViewIterator::BeginIteration(&m_inner, user); break;
      default: break;
    }
  }
}

void CZTElementIterator::UpdateDataInterface() {
  m_holder.UpdateInterface();
  GetContentIterator().Load(GetPidManager());
}
