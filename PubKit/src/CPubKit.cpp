#include "PubKit/CPubKit.h"

#include <stdlib.h>
#include <unistd.h>

#include <string>

#include "PubKit/CPubDocStructure.h"
#include "PubKit/CZTElementIterator.h"
#include "PubKit/ProjectLookup.h"
#include "ZTChart/elements/chart/CZTChart.h"
#include "ZTChart/elements/chart/CZTChartAttr.h"
#include "ZTChart/elements/chart/CZTPrintElem.h"
#include "ZTChart/view/CZTView.h"

namespace {

// A new empty file in the user's temporary folder, named like the system's temporary files.
CString NewPageFile() {
  const char* folder = getenv("TMPDIR");
  std::string path = std::string(folder && *folder ? folder : "/tmp") + "/PDFXXXXXX.tmp";
  const int fd = mkstemps(path.data(), 4);
  if (fd < 0) return {};
  close(fd);
  return FromUtf8(path);
}

}  // namespace

CZTView* CPubKit::CDefaultViewFactory::CreateView() { return new CZTView(); }

CPubKit::CPubKit(CPubDocStructure* job, IZTViewFactory* factory) : m_job(job), m_factory(factory) {}

CPubKit::CPubKit(const CPubKit& other) : m_job(other.m_job), m_factory(other.m_factory) {}

CPubKit& CPubKit::operator=(const CPubKit& other) {
  m_job = other.m_job;
  m_factory = other.m_factory;
  return *this;
}

CZTView* CPubKit::MakeView(IZTViewFactory& factory, CWnd* parent) {
  CZTView* view = factory.CreateView();
  if (!view) return nullptr;
  view->SetPublishMode(true);
  // The window's first update builds its pages afresh: the job's pages go in after it.
  view->CreateView(parent, CRect(0, 0, 1, 1));
  view->SetOwnRenderObjects(true);
  return view;
}

CZTView* CPubKit::CreateZtView(CZTElementIterator* iterator, CWnd* parent) {
  CZTView* view = MakeView(factory(), parent);
  if (view && iterator) iterator->BeginIteration(nullptr, view);
  return view;
}

void CPubKit::CreateZtViews(CZTElementIterator* iterator, std::vector<CZTView*>* views, CWnd* parent) {
  if (!iterator || !views) return;
  CZTElementIterator::CViewList list{views, parent};
  iterator->BeginIteration(nullptr, &list);
}

CZTView* CPubKit::CreateZtView(const CDataInterfaceHolder& holder, CWnd* parent) {
  CZTView* view = MakeView(factory(), parent);
  XChSubChart* first = m_job ? m_job->GetFirstSubchart() : nullptr;
  if (!view || !first) return view;
  CZTChartAttr attributes;
  m_job->GetChartAttr(&attributes);
  attributes.needShadow = false;
  attributes.enableShowSymbols = false;
  attributes.waitLinkImages = true;
  auto* chart = new CZTChart(first, &attributes);
  chart->SetPubAdvancedDataInterface(holder);
  chart->Init(nullptr, nullptr);
  view->AddRenderObject(chart);
  return view;
}

void CPubKit::PrepareForPDF(CZTView* view, CDSize* chartSize, bool background) {
  if (!view || !m_job) return;
  const int current = view->GetPageNumber();
  const int pages = view->GetPageCount();
  std::vector<LONGLONG> ids(pages, 0);
  size_t nextId = 0;
  std::vector<CString> paths;
  int run = -1;
  auto store = [&] {
    if (run >= 0) m_job->SaveMetafilePath(static_cast<EPageType>(run), paths, ids.data());
    paths.clear();
  };
  for (int page = 0; page < pages; ++page) {
    view->SetPageNumber(page);
    CZTPrintElem* element = view->GetRenderElement(page);
    if (!element) continue;
    if (element->GetPageType() != run) {
      store();
      run = element->GetPageType();
    }
    const CString path = NewPageFile();
    if (path.IsEmpty()) continue;
    // The publisher reads the page while the run lasts: it needs no syncs.
    element->SaveAsMetafile(path, background, view, nullptr, CZTPrintElem::EPageFile::kScratch);
    paths.push_back(path);
    auto* chart = dynamic_cast<CZTChart*>(element);
    if (run == kItemCharts && chart) {
      if (chartSize) *chartSize = chart->GetSizeWithoutViewMargins();
      LONGLONG id = 0;
      chart->GetSubchartId(&id);
      ids[nextId++] = id;
    }
  }
  store();
  view->SetPageNumber(current);
}
