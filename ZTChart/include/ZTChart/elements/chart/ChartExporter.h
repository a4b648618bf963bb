#pragma once
// A whole chart drawn into an export: an enhanced metafile recorded on the screen's reference
// device, or a raster picture drawn straight into its pixels at that device's resolution. Each
// export draws at zoom 1 and tells the drawing to leave the view margins and the symbols out; the
// chart's own settings stay. The exporter lays nothing out and changes no setting of the chart;
// the layout steps a publishing job asks for are the chart's own, before or after the export.
// It holds the chart const and draws through its const paths, so an export cannot change it.
#include "ImgKit/EImgType.h"
#include "ZTChart/ZTChartApi.h"
#include "vlx/ChartGeometry.h"
#include "platform/gdi/MetafileHandles.h"

class CZTChart;
class IElementView;

class ZTCHART_API CChartExporter {
public:
  explicit CChartExporter(const CZTChart& chart) : m_chart(chart) {}

  // The area a whole-chart export covers, in chart inches.
  static CDRect Frame(const CZTChart& chart);
  // The caller deletes the metafile; null on failure.
  HENHMETAFILE RecordMetafile(bool background, bool wmf);
  // With a publishing job (but one wall chart) the chart is drawn on its published page; the
  // size is the recorded metafile's, in inches. A scratch file is written without the syncs of a
  // saved one.
  bool SaveMetafile(const WCHAR* path, bool background, IElementView* view, CDSize* size, bool scratch = false);
  // The whole frame stretched to exactly width x height pixels.
  bool SavePicture(const WCHAR* path, UINT width, UINT height, EImgType type);
  // The larger side about 2048 pixels at most at the resolution rasterLimit (below 10 dpi, the
  // screen's), each side one pixel at least.
  bool SaveRasterPicture(const WCHAR* path, bool background, UINT rasterLimit, EImgType type);
  // The master-page objects, laid out beforehand on a page of the rectangle.
  bool SaveMPMetafile(const WCHAR* path, const CDRect& page, bool background);

private:
  const CZTChart& m_chart;
};
