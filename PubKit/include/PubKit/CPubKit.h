#pragma once
// What the publish manager asks of a job's pages: views that show them, and the metafiles of a
// view's pages recorded in the job for the PDF publisher.
#include <vector>

#include "PubKit/PubKitApi.h"
#include "vlx/ChartGeometry.h"

class CDataInterfaceHolder;
class CPubDocStructure;
class CWnd;
class CZTElementIterator;
class CZTView;

class PUBKIT_API IZTViewFactory {
public:
  virtual CZTView* CreateView() = 0;

protected:
  ~IZTViewFactory() = default;
};

class PUBKIT_API CPubKit {
public:
  class PUBKIT_API CDefaultViewFactory : public IZTViewFactory {
  public:
    CZTView* CreateView() override;
  };

  // Without a factory the default one makes plain views. The job is not owned.
  CPubKit(CPubDocStructure* job, IZTViewFactory* factory);
  CPubKit(const CPubKit& other);
  CPubKit& operator=(const CPubKit& other);

  // One view with every page of the job; for every target but the viewer file and HTML.
  CZTView* CreateZtView(CZTElementIterator* iterator, CWnd* parent);
  // One view per page element, appended; only for the viewer file and HTML.
  void CreateZtViews(CZTElementIterator* iterator, std::vector<CZTView*>* views, CWnd* parent);
  // A view of the job's first sub-chart alone.
  CZTView* CreateZtView(const CDataInterfaceHolder& holder, CWnd* parent);
  // Every page of the view as a metafile, recorded in the job by page kind; the size of the last
  // chart page comes back without its view margins.
  void PrepareForPDF(CZTView* view, CDSize* chartSize, bool background);

  // A new view in publishing mode, its window a child of the parent.
  static CZTView* MakeView(IZTViewFactory& factory, CWnd* parent);

private:
  IZTViewFactory& factory() { return m_factory ? *m_factory : m_default; }

  CPubDocStructure* m_job;
  IZTViewFactory* m_factory;  // null: the default one
  CDefaultViewFactory m_default;
};
