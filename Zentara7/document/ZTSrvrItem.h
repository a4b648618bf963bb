#pragma once
// The chart document as a data source: the item that copies and drags hand to the clipboard or
// to a drop target. It offers the document as a chart object stores it behind its description,
// the outline of the dragged elements, the value of a lone free object and a picture of the chart
// for other programs. Embedding belongs to the OLE server, which this program does not have.
#include <memory>
#include <vector>

#include "ZTChart/elements/boxes/ZTElementLists.h"
#include "ZtCommon/ChartPayload.h"
#include "platform/ui/Clipboard.h"

class CDC;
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
  // Draws the chart (see CSrvrItemChart) stretched over `size`, set to the item size in 0.01 mm,
  // from the context's origin; false when there is no chart or its drawing failed.
  bool OnDraw(CDC* dc, CSize& size);
  // The item size for the content aspect; false for any other, or without a chart.
  bool OnGetExtent(DVASPECT aspect, CSize& size);
  // The chart's picture in a picture format: CF_ENHMETAFILE, CF_DIB (drawn on white at the item
  // size at 96 dpi) or CF_METAFILEPICT; false for another format or when it cannot be drawn.
  bool RenderPicture(CLIPFORMAT format, std::vector<BYTE>& data);

  // The item's data under its format, the outline under the selection format, for a lone
  // selected free object its picture or text, and, for a chart with a size, its picture in the
  // picture formats that are still free, made only when the source is asked for them; false when
  // the item's data cannot be written.
  bool OnGetClipboardData(COleDataSource& source);
  // Drags the item's data with the effects allowed; the drop's effect. Chart views under the
  // cursor show where dragged boxes would land, and none keeps its drop highlight afterwards.
  DROPEFFECT Drag(DROPEFFECT allowed);

private:
  CZentaraDoc* m_document;
  // Set while a drag prepares its data: the chart is drawn with the margins it has.
  bool m_bDragging = false;
};

// The item on the clipboard. It keeps only the item's data, and draws the picture formats when a
// program reads them from a scratch document it reads that data into, so that no document
// outlives the program's own on the clipboard.
class CSrvrItemDataSource : public COleDataSource {
public:
  CSrvrItemDataSource(bool fromSelection, bool fromList) : m_bFromSelection(fromSelection), m_bFromList(fromList) {}
  // The data of the document's item (CZTSrvrItem::OnGetClipboardData).
  bool Fill(CZentaraDoc* document);
  bool OnRenderGlobalData(CLIPFORMAT format, std::vector<BYTE>& data) override;

private:
  bool m_bFromSelection, m_bFromList;
};
