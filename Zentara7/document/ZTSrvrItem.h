#pragma once
// The chart document as a data source: the item that copies and drags hand to the clipboard or
// to a drop target. It offers the document as a chart object stores it behind its description,
// the outline of the dragged elements, and the value of a lone free object for other programs.
// Drawing and embedding belong to the OLE server, which this program does not have.
#include <vector>

#include "ZTChart/elements/boxes/ZTElementLists.h"
#include "ZtCommon/ChartPayload.h"
#include "platform/ui/Clipboard.h"

class CZentaraDoc;

class CZTSrvrItem : public CSrvItemSpecInfo {
public:
  // The outline is built at once from the elements (see BuildOutline).
  CZTSrvrItem(CZentaraDoc* document, bool outline, bool fromSelection, bool fromList, CLIPFORMAT format,
              const CZTElementList* elements);

  CZentaraDoc* GetDocument() const { return m_document; }
  // With the outline flag and a document whose project shows a sub-chart: the boxes of the
  // elements for an item of a list, else their free objects; grabbed at the drag start point.
  // (Group elements have no rectangle of their own and are never outlined.)
  void BuildOutline(const CZTElementList* elements);

  // The document as the model stores it for the server item; false without one or when nothing
  // was written.
  bool Serialize(std::vector<BYTE>& out);
  // The description, then the document.
  bool SerializeWithDescription(std::vector<BYTE>& out);
  // The item's data under its format, the outline under the selection format, and for a lone
  // selected free object its picture or text; false when the item's data cannot be written.
  bool OnGetClipboardData(COleDataSource& source);
  // Drags the item's data with the effects allowed; the drop's effect. Chart views under the
  // cursor show where dragged boxes would land, and none keeps its drop highlight afterwards.
  DROPEFFECT Drag(DROPEFFECT allowed);

private:
  CZentaraDoc* m_document;
};
