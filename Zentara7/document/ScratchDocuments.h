#pragma once
// Scratch documents: chart documents the program makes for itself, never shown, around a small
// project of copied or dragged objects, with one edited chart of its current sub-chart. They
// are serialised through their server item or read back into, then closed; closing one
// releases its project and its edited chart.
#include <memory>

#include "vlx/XObj.h"

class CZentaraDoc;
class XProject;

struct CScratchDocCloser {
  void operator()(CZentaraDoc* document) const;
};
using CScratchDocPtr = std::unique_ptr<CZentaraDoc, CScratchDocCloser>;

// An empty scratch document, not announced to the hub.
CScratchDocPtr NewScratchDocument();
// The document takes over the caller's reference to the project, which goes with it; none,
// with the project released, without a current sub-chart. With flag its edited chart leaves
// out the chart's empty margins, its headers and footers, and its title.
CScratchDocPtr CreateScratchDocForProject(XProject* project, bool flag);
// A project of the persons, when they belong to the expected project; else none.
CScratchDocPtr CreateScratchDocForPersons(vlx::XObj* persons, XProject* expectedProject, bool flag);
