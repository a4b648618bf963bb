#include "PdfOut/LinkAnnotation.h"

#include <memory>

#include "ZTChart/text/HyperLinks.h"
#include "dc/PDFDC.h"
#include "pdf/PdfLink.h"

namespace {

class CFirstPageTargets : public ILinkTargets {
public:
  void GetCoverDest(std::string& action) const override { action += kDest; }
  void GetIndexDest(std::string& action) const override { action += kDest; }
  void GetContentsDest(std::string& action) const override { action += kDest; }
  void GetSubchartDest(const std::string&, std::string& action) const override { action += kDest; }

private:
  static constexpr const char* kDest = "/S /GoTo /D [1 0 R /XYZ null null null]";
};

}  // namespace

std::string LinkAnnotation(const std::vector<uint8_t>& comment) {
  IHLinkFactory* factory = g_fnCreateIHLinkFactory();
  IXHLink* link = factory->CreateLink(comment.size(), comment.data());
  factory->Release();
  if (!link) return {};
  CPDFDC dc;
  const CFirstPageTargets targets;
  CPdfHLink* annotation = dc.Make<CPdfHLink>(&targets, *link);
  link->Release();
  std::string out;
  if (annotation->IsShown()) annotation->WriteBody(out);
  return out;
}
