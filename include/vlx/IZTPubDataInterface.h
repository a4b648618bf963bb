#pragma once
// The publishing data interface: everything a publisher, the Publisher program and the chart
// library's page elements ask about one publish job. The operations stand in their documented
// order; the interface is shared by libraries built with one compiler.
#include <vector>

#include "platform/CString.h"
#include "platform/Types.h"
#include "vlx/ChartGeometry.h"

class CTextStyle;
class CBackground;
class CZTPrintInfo;
struct CHFTag;
class IGlobalProgress;
class ILocalProgress;
class IZTPublishInterface;
class IGvPublishInterface;
class IHtmlPublishInterface;
class IPdfPublishInterface;
class IWordPublishInterface;

// Four doubles: bottom, top, right, left.
struct CPubMargins {
  double bottom = 0, top = 0, right = 0, left = 0;
};

class IZTPubDataInterface {
public:
  virtual ILocalProgress* GetLocalProgress() = 0;
  virtual IGlobalProgress* GetGlobalProgress() = 0;
  virtual bool GetCoverPageFont(CTextStyle& style) = 0;
  virtual bool GetIndexFont(CTextStyle& style) = 0;
  virtual bool GetContents1Font(CTextStyle& style) = 0;
  virtual bool GetContents2Font(CTextStyle& style) = 0;
  virtual bool GetTitleFont(CTextStyle& style) = 0;
  virtual void GetCoverPageText(CString& text) = 0;
  virtual void GetOutputPath(CString& path) = 0;
  virtual bool IsUploadTarget() = 0;
  virtual void AddUploadFiles(const std::vector<CString>& files) = 0;
  virtual void AddTempFiles(const std::vector<CString>& files) = 0;
  virtual bool IsLandscape() = 0;
  virtual bool GetLaunchAfterPublish() = 0;
  virtual bool IsIndexIncluded() = 0;
  virtual bool IsCoverIncluded() = 0;
  virtual bool IsContentsIncluded() = 0;
  virtual bool GetSubchartBackground(LONGLONG id, CBackground& background, CString& picturePath) = 0;
  virtual void GetSubchartDisplayName(LONGLONG id, CString& name) = 0;
  virtual bool GetTemplateBackground(CBackground& background, CString& picturePath) = 0;
  virtual bool IsElementIncluded(LONGLONG id) = 0;
  virtual bool IsEmbeddedTypeZero() = 0;
  virtual bool CreateSubchartMetafile(LONGLONG id, CString& path) = 0;
  virtual bool CreateSubchartObject(LONGLONG id, CString& path) = 0;
  virtual bool GetSubchartAspect(LONGLONG id, double& ratio) = 0;
  virtual bool CreatePageMetafile(LONGLONG id, CDRect rect, CString& path) = 0;
  virtual int GetMaxContentsLevel() = 0;
  virtual bool GetContentsTitle(CString& title) = 0;
  virtual int GetContentsCount() = 0;
  virtual int GetContentsItemType(int position) = 0;
  virtual bool GetContentsItemText(int position, CString& text) = 0;
  virtual bool GetContentsItemLevel(int position, int& level) = 0;
  virtual bool GetContentsItemSubcharts(int position, std::vector<LONGLONG>& ids) = 0;
  virtual int GetExtraStepCount() = 0;
  virtual bool GetMargins(CPubMargins& margins) = 0;
  virtual bool GetPDFPaperSize(double (&size)[2]) = 0;
  virtual bool GetHeaderFooterText(LONGLONG id, int subTitleId, CString& text, int pageNumber, int pageCount) = 0;
  virtual bool GetHeaderFooterTags(LONGLONG id, int subTitleId, std::vector<CHFTag>& tags) = 0;
  virtual bool GetHeaderFooterTextFor(LONGLONG id, int subTitleId, CString& text, int pageNumber, int pageCount) = 0;
  virtual bool GetHeaderFooterTagsFor(LONGLONG id, int subTitleId, std::vector<CHFTag>& tags) = 0;
  virtual int GetIndexColumnsCount() = 0;
  virtual bool GetIndexTitle(CString& title) = 0;
  virtual int GetIndexRecordsCount() = 0;
  virtual bool GetIndexText(int entry, CString& text, std::vector<LONGLONG>& subCharts, bool textOnly) = 0;
  virtual int GetIndexPrimaryFieldId() = 0;
  virtual int GetIndexSortByFieldId() = 0;
  virtual bool IsIndexSortAscending() = 0;
  virtual bool IsWallPublishMode() = 0;
  virtual bool GetProjectFlag() = 0;
  virtual int GetPublishTargetType() = 0;
  virtual void GetDirectoryIds(std::vector<int>& ids) = 0;
  virtual void GetProfileIds(std::vector<int>& ids) = 0;
  virtual void GetReportIds(std::vector<int>& ids) = 0;
  virtual bool GetCountField(int& field) = 0;
  virtual double GetSubchartScale(LONGLONG id, const double pageSize[2]) = 0;
  virtual bool LoadPrintInfo(CZTPrintInfo& info) = 0;
  virtual CDSize GetSubchartSize(LONGLONG id) = 0;
  virtual bool GetUseSameBackground() = 0;
  virtual bool IsMaximizeChartArea() = 0;
  virtual bool GetPptTemplatePath(CString& path) = 0;
  virtual bool IsSubchartInContents(LONGLONG id) = 0;
  virtual IGvPublishInterface* GetGvPublishInterface() = 0;
  virtual IHtmlPublishInterface* GetHtmlPublishInterface() = 0;
  virtual IPdfPublishInterface* GetPdfPublishInterface() = 0;
  virtual IWordPublishInterface* GetWordPublishInterface() = 0;
  virtual bool NeedsReordering() = 0;
  virtual void EnumerateSubcharts(IZTPublishInterface* publisher, IGlobalProgress* progress) = 0;
  virtual void GetSteps(int (&codes)[4], int& count) = 0;
  virtual int GetStepCount() = 0;
  virtual void StoreSubchartSize(const LONGLONG& id, const double size[2], double scale) = 0;
  virtual void Prepare() = 0;
  virtual bool UploadFiles() = 0;
  virtual int ResetTempFolder() = 0;
  virtual bool GetFirstPublishedSubchart(LONGLONG& subChart, LONGLONG& chart) = 0;
  virtual bool SetEmbeddedTypeZero(bool value) = 0;
  virtual bool IsLargestInChart(const LONGLONG& subChart, const LONGLONG& chart) = 0;
  virtual bool IsAutoBoxSize() = 0;
  virtual bool ComputeRelativeSizes(const LONGLONG& chart) = 0;
  virtual void StoreRect(LONGLONG key, double a, double b, double c, double d) = 0;
  virtual bool GetRect(LONGLONG key, double& a, double& b, double& c, double& d) = 0;
  virtual void AddHeightInfo(double a, double b, double c) = 0;
  virtual bool GetRelativeSize(LONGLONG chart, LONGLONG subChart, double (&size)[2]) = 0;
  virtual bool IsOrderDownOver() = 0;
  virtual bool GetLinkToContents() = 0;
  virtual bool GetLinkToIndex() = 0;
  virtual void Release() = 0;
  virtual void AddRef() = 0;

protected:
  ~IZTPubDataInterface() = default;
};

// The extension shares the one table of operations.
class IZTPubAdvancedDataInterface : public IZTPubDataInterface {
protected:
  ~IZTPubAdvancedDataInterface() = default;
};

class XProject;
// The export of the data-interface library, looked up by name.
using CreateDataInterfaceFn = IZTPubAdvancedDataInterface* (*)(XProject* project, const WCHAR* outputPath,
                                                               ILocalProgress* local, IGlobalProgress* global,
                                                               bool publishing);
