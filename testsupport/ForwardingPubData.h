#pragma once
// A publishing job that answers every question with the real job's answer: a test overrides the
// few it changes. It is the test's: AddRef and Release leave the real job alone.
#include <vector>

#include "vlx/IZTPubDataInterface.h"

class CForwardingPubData : public IZTPubAdvancedDataInterface {
public:
  explicit CForwardingPubData(IZTPubAdvancedDataInterface* real) : m_real(real) {}
  virtual ~CForwardingPubData() = default;

  ILocalProgress* GetLocalProgress() override { return m_real->GetLocalProgress(); }
  IGlobalProgress* GetGlobalProgress() override { return m_real->GetGlobalProgress(); }
  bool GetCoverPageFont(CTextStyle& style) override { return m_real->GetCoverPageFont(style); }
  bool GetIndexFont(CTextStyle& style) override { return m_real->GetIndexFont(style); }
  bool GetContents1Font(CTextStyle& style) override { return m_real->GetContents1Font(style); }
  bool GetContents2Font(CTextStyle& style) override { return m_real->GetContents2Font(style); }
  bool GetTitleFont(CTextStyle& style) override { return m_real->GetTitleFont(style); }
  void GetCoverPageText(CString& text) override { m_real->GetCoverPageText(text); }
  void GetOutputPath(CString& path) override { m_real->GetOutputPath(path); }
  bool IsUploadTarget() override { return m_real->IsUploadTarget(); }
  void AddUploadFiles(const std::vector<CString>& files) override { m_real->AddUploadFiles(files); }
  void AddTempFiles(const std::vector<CString>& files) override { m_real->AddTempFiles(files); }
  bool IsLandscape() override { return m_real->IsLandscape(); }
  bool GetLaunchAfterPublish() override { return m_real->GetLaunchAfterPublish(); }
  bool IsIndexIncluded() override { return m_real->IsIndexIncluded(); }
  bool IsCoverIncluded() override { return m_real->IsCoverIncluded(); }
  bool IsContentsIncluded() override { return m_real->IsContentsIncluded(); }
  bool GetSubchartBackground(LONGLONG id, CBackground& background, CString& picturePath) override { return m_real->GetSubchartBackground(id, background, picturePath); }
  void GetSubchartDisplayName(LONGLONG id, CString& name) override { m_real->GetSubchartDisplayName(id, name); }
  bool GetTemplateBackground(CBackground& background, CString& picturePath) override { return m_real->GetTemplateBackground(background, picturePath); }
  bool IsElementIncluded(LONGLONG id) override { return m_real->IsElementIncluded(id); }
  bool IsEmbeddedTypeZero() override { return m_real->IsEmbeddedTypeZero(); }
  bool CreateSubchartMetafile(LONGLONG id, CString& path) override { return m_real->CreateSubchartMetafile(id, path); }
  bool CreateSubchartObject(LONGLONG id, CString& path) override { return m_real->CreateSubchartObject(id, path); }
  bool GetSubchartAspect(LONGLONG id, double& ratio) override { return m_real->GetSubchartAspect(id, ratio); }
  bool CreatePageMetafile(LONGLONG id, CDRect rect, CString& path) override { return m_real->CreatePageMetafile(id, rect, path); }
  int GetMaxContentsLevel() override { return m_real->GetMaxContentsLevel(); }
  bool GetContentsTitle(CString& title) override { return m_real->GetContentsTitle(title); }
  int GetContentsCount() override { return m_real->GetContentsCount(); }
  int GetContentsItemType(int position) override { return m_real->GetContentsItemType(position); }
  bool GetContentsItemText(int position, CString& text) override { return m_real->GetContentsItemText(position, text); }
  bool GetContentsItemLevel(int position, int& level) override { return m_real->GetContentsItemLevel(position, level); }
  bool GetContentsItemSubcharts(int position, std::vector<LONGLONG>& ids) override { return m_real->GetContentsItemSubcharts(position, ids); }
  int GetExtraStepCount() override { return m_real->GetExtraStepCount(); }
  bool GetMargins(CPubMargins& margins) override { return m_real->GetMargins(margins); }
  bool GetPDFPaperSize(double (&size)[2]) override { return m_real->GetPDFPaperSize(size); }
  bool GetHeaderFooterText(LONGLONG id, int subTitleId, CString& text, int pageNumber, int pageCount) override { return m_real->GetHeaderFooterText(id, subTitleId, text, pageNumber, pageCount); }
  bool GetHeaderFooterTags(LONGLONG id, int subTitleId, std::vector<CHFTag>& tags) override { return m_real->GetHeaderFooterTags(id, subTitleId, tags); }
  bool GetHeaderFooterTextFor(LONGLONG id, int subTitleId, CString& text, int pageNumber, int pageCount) override { return m_real->GetHeaderFooterTextFor(id, subTitleId, text, pageNumber, pageCount); }
  bool GetHeaderFooterTagsFor(LONGLONG id, int subTitleId, std::vector<CHFTag>& tags) override { return m_real->GetHeaderFooterTagsFor(id, subTitleId, tags); }
  int GetIndexColumnsCount() override { return m_real->GetIndexColumnsCount(); }
  bool GetIndexTitle(CString& title) override { return m_real->GetIndexTitle(title); }
  int GetIndexRecordsCount() override { return m_real->GetIndexRecordsCount(); }
  bool GetIndexText(int entry, CString& text, std::vector<LONGLONG>& subCharts, bool textOnly) override { return m_real->GetIndexText(entry, text, subCharts, textOnly); }
  int GetIndexPrimaryFieldId() override { return m_real->GetIndexPrimaryFieldId(); }
  int GetIndexSortByFieldId() override { return m_real->GetIndexSortByFieldId(); }
  bool IsIndexSortAscending() override { return m_real->IsIndexSortAscending(); }
  bool IsWallPublishMode() override { return m_real->IsWallPublishMode(); }
  bool GetProjectFlag() override { return m_real->GetProjectFlag(); }
  int GetPublishTargetType() override { return m_real->GetPublishTargetType(); }
  void GetDirectoryIds(std::vector<int>& ids) override { m_real->GetDirectoryIds(ids); }
  void GetProfileIds(std::vector<int>& ids) override { m_real->GetProfileIds(ids); }
  void GetReportIds(std::vector<int>& ids) override { m_real->GetReportIds(ids); }
  bool GetCountField(int& field) override { return m_real->GetCountField(field); }
  double GetSubchartScale(LONGLONG id, const double pageSize[2]) override { return m_real->GetSubchartScale(id, pageSize); }
  bool LoadPrintInfo(CZTPrintInfo& info) override { return m_real->LoadPrintInfo(info); }
  CDSize GetSubchartSize(LONGLONG id) override { return m_real->GetSubchartSize(id); }
  bool GetUseSameBackground() override { return m_real->GetUseSameBackground(); }
  bool IsMaximizeChartArea() override { return m_real->IsMaximizeChartArea(); }
  bool GetPptTemplatePath(CString& path) override { return m_real->GetPptTemplatePath(path); }
  bool IsSubchartInContents(LONGLONG id) override { return m_real->IsSubchartInContents(id); }
  IGvPublishInterface* GetGvPublishInterface() override { return m_real->GetGvPublishInterface(); }
  IHtmlPublishInterface* GetHtmlPublishInterface() override { return m_real->GetHtmlPublishInterface(); }
  IPdfPublishInterface* GetPdfPublishInterface() override { return m_real->GetPdfPublishInterface(); }
  IWordPublishInterface* GetWordPublishInterface() override { return m_real->GetWordPublishInterface(); }
  bool NeedsReordering() override { return m_real->NeedsReordering(); }
  void EnumerateSubcharts(IZTPublishInterface* publisher, IGlobalProgress* progress) override { m_real->EnumerateSubcharts(publisher, progress); }
  void GetSteps(int (&codes)[4], int& count) override { m_real->GetSteps(codes, count); }
  int GetStepCount() override { return m_real->GetStepCount(); }
  void StoreSubchartSize(const LONGLONG& id, const double size[2], double scale) override { m_real->StoreSubchartSize(id, size, scale); }
  void Prepare() override { m_real->Prepare(); }
  bool UploadFiles() override { return m_real->UploadFiles(); }
  int ResetTempFolder() override { return m_real->ResetTempFolder(); }
  bool GetFirstPublishedSubchart(LONGLONG& subChart, LONGLONG& chart) override { return m_real->GetFirstPublishedSubchart(subChart, chart); }
  bool SetEmbeddedTypeZero(bool value) override { return m_real->SetEmbeddedTypeZero(value); }
  bool IsLargestInChart(const LONGLONG& subChart, const LONGLONG& chart) override { return m_real->IsLargestInChart(subChart, chart); }
  bool IsAutoBoxSize() override { return m_real->IsAutoBoxSize(); }
  bool ComputeRelativeSizes(const LONGLONG& chart) override { return m_real->ComputeRelativeSizes(chart); }
  void StoreRect(LONGLONG key, double a, double b, double c, double d) override { m_real->StoreRect(key, a, b, c, d); }
  bool GetRect(LONGLONG key, double& a, double& b, double& c, double& d) override { return m_real->GetRect(key, a, b, c, d); }
  void AddHeightInfo(double a, double b, double c) override { m_real->AddHeightInfo(a, b, c); }
  bool GetRelativeSize(LONGLONG chart, LONGLONG subChart, double (&size)[2]) override { return m_real->GetRelativeSize(chart, subChart, size); }
  bool IsOrderDownOver() override { return m_real->IsOrderDownOver(); }
  bool GetLinkToContents() override { return m_real->GetLinkToContents(); }
  bool GetLinkToIndex() override { return m_real->GetLinkToIndex(); }
  void Release() override {}
  void AddRef() override {}

protected:
  IZTPubAdvancedDataInterface* m_real;
};
