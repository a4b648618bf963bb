// Comment records: the chart library's link records become link annotations of the page.
#include <memory>
#include <vector>

#include "ZTChart/text/HyperLinks.h"
#include "dc/PDFDC.h"
#include "emf/RecordFields.h"
#include "pdf/PdfLink.h"

namespace {

struct CLinkRelease {
  void operator()(IXHLink* link) const { link->Release(); }
};

class CEmfGDICommentRecord : public CEmfRecord {
public:
  explicit CEmfGDICommentRecord(const std::vector<uint8_t>& data) : CEmfRecord(emr::GDICOMMENT) {
    if (data.empty()) return;
    IHLinkFactory* factory = g_fnCreateIHLinkFactory();
    m_link.reset(factory->CreateLink(data.size(), data.data()));
    factory->Release();
  }

  bool Play(CPDFDC& dc, const CEmfRecord*) override {
    if (!m_link || dc.IsAnalysis()) return true;
    CPdfPage* page = dc.CurrentPage();
    if (!page) return true;
    CPdfHLink* annotation = dc.Make<CPdfHLink>(dc.LinkTargets(), *m_link);
    // The area lies where the page's drawing is placed.
    annotation->Place([&dc](double x, double y, bool fromBottom) { return dc.LinkOnPage(x, y, fromBottom); });
    page->AddAnnot(annotation);
    return true;
  }

private:
  std::unique_ptr<IXHLink, CLinkRelease> m_link;
};

}  // namespace

std::unique_ptr<CEmfRecord> CreateCommentRecord(uint32_t type, CFields& in) {
  if (type != emr::GDICOMMENT) return nullptr;
  const uint32_t size = in.U32();
  in.Need(size, 1);
  std::vector<uint8_t> data = in.Rest();
  data.resize(size);
  return std::make_unique<CEmfGDICommentRecord>(data);
}
