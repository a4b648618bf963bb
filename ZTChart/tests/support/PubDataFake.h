#pragma once
// A publishing job for the book pages' tests: what the pages ask about is set by the test, the
// rest answers nothing.
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "VLZtxx/records/CBackground.h"
#include "VLZtxx/records/CTextStyle.h"
#include "ZTChart/elements/chart/CZTPrintInfo.h"
#include "vlx/IZTPubDataInterface.h"

class CPubDataFake : public IZTPubAdvancedDataInterface {
public:
  struct Entry {
    CString text;
    int type = 1;
    int level = 1;
    std::vector<LONGLONG> subCharts;
  };

  int target = 0;
  bool wall = false;
  bool downOver = false;
  int columns = 2;
  CString title = u"Title";
  std::vector<Entry> index, contents;
  std::map<int, CString> headerFooter;  // part to rich text
  std::optional<CTextStyle> entryFont;   // of the index and contents entries
  std::optional<std::pair<double, double>> pdfPaper;
  CBackground background;                // the pages' background

  int GetIndexColumnsCount() override { return columns; }
  bool GetIndexTitle(CString& text) override { text = title; return true; }
  int GetIndexRecordsCount() override { return int(index.size()); }
  bool GetIndexText(int entry, CString& text, std::vector<LONGLONG>& subCharts, bool) override {
    text = index.at(size_t(entry)).text;
    subCharts = index.at(size_t(entry)).subCharts;
    return true;
  }
  bool GetContentsTitle(CString& text) override { text = title; return true; }
  int GetContentsCount() override { return int(contents.size()); }
  int GetContentsItemType(int at) override { return contents.at(size_t(at)).type; }
  bool GetContentsItemText(int at, CString& text) override { text = contents.at(size_t(at)).text; return true; }
  bool GetContentsItemLevel(int at, int& level) override { level = contents.at(size_t(at)).level; return true; }
  bool GetContentsItemSubcharts(int at, std::vector<LONGLONG>& ids) override {
    ids = contents.at(size_t(at)).subCharts;
    return true;
  }
  int GetPublishTargetType() override { return target; }
  bool IsWallPublishMode() override { return wall; }
  bool IsOrderDownOver() override { return downOver; }
  bool GetHeaderFooterText(LONGLONG, int part, CString& text, int, int) override {
    const auto found = headerFooter.find(part);
    text = found == headerFooter.end() ? CString() : found->second;
    return !text.IsEmpty();
  }
  bool GetHeaderFooterTextFor(LONGLONG, int, CString& text, int, int) override {
    text.Empty();
    return false;
  }
  bool LoadPrintInfo(CZTPrintInfo& info) override {
    info.paperWidth = 8.5;
    info.paperHeight = 11.0;
    info.margins = CDRect(0.5, 0.5, 0.5, 0.5);
    info.printerMargins = CDRect();
    return true;
  }
  bool GetTitleFont(CTextStyle&) override { return true; }
  void Release() override {}
  void AddRef() override {}

  ILocalProgress* GetLocalProgress() override { return nullptr; }
  IGlobalProgress* GetGlobalProgress() override { return nullptr; }
  bool GetCoverPageFont(CTextStyle& /*style*/) override { return false; }
  bool GetIndexFont(CTextStyle& style) override { return EntryFont(style); }
  bool GetContents1Font(CTextStyle& style) override { return EntryFont(style); }
  bool GetContents2Font(CTextStyle& style) override { return EntryFont(style); }
  bool EntryFont(CTextStyle& style) {
    if (entryFont) style = *entryFont;
    return entryFont.has_value();
  }
  void GetCoverPageText(CString& /*text*/) override {}
  void GetOutputPath(CString& /*path*/) override {}
  bool IsUploadTarget() override { return false; }
  void AddUploadFiles(const std::vector<CString>& /*files*/) override {}
  void AddTempFiles(const std::vector<CString>& /*files*/) override {}
  bool IsLandscape() override { return false; }
  bool GetLaunchAfterPublish() override { return false; }
  bool IsIndexIncluded() override { return false; }
  bool IsCoverIncluded() override { return false; }
  bool IsContentsIncluded() override { return false; }
  bool GetSubchartBackground(LONGLONG /*id*/, CBackground& /*background*/, CString& /*picturePath*/) override { return false; }
  void GetSubchartDisplayName(LONGLONG /*id*/, CString& /*name*/) override {}
  bool GetTemplateBackground(CBackground& fill, CString& /*picturePath*/) override {
    fill = background;
    return background.style != CBackground::STYLE_NONE;
  }
  bool IsElementIncluded(LONGLONG /*id*/) override { return false; }
  bool IsEmbeddedTypeZero() override { return false; }
  bool CreateSubchartMetafile(LONGLONG /*id*/, CString& /*path*/) override { return false; }
  bool CreateSubchartObject(LONGLONG /*id*/, CString& /*path*/) override { return false; }
  bool GetSubchartAspect(LONGLONG /*id*/, double& /*ratio*/) override { return false; }
  bool CreatePageMetafile(LONGLONG /*id*/, CDRect /*rect*/, CString& /*path*/) override { return false; }
  int GetMaxContentsLevel() override { return 0; }
  int GetExtraStepCount() override { return 0; }
  bool GetMargins(CPubMargins& /*margins*/) override { return false; }
  bool GetPDFPaperSize(double (&size)[2]) override {
    if (pdfPaper) size[0] = pdfPaper->first, size[1] = pdfPaper->second;
    return pdfPaper.has_value();
  }
  bool GetHeaderFooterTags(LONGLONG /*id*/, int /*subTitleId*/, std::vector<CHFTag>& /*tags*/) override { return false; }
  bool GetHeaderFooterTagsFor(LONGLONG /*id*/, int /*subTitleId*/, std::vector<CHFTag>& /*tags*/) override { return false; }
  int GetIndexPrimaryFieldId() override { return 0; }
  int GetIndexSortByFieldId() override { return 0; }
  bool IsIndexSortAscending() override { return false; }
  bool GetProjectFlag() override { return false; }
  void GetDirectoryIds(std::vector<int>& /*ids*/) override {}
  void GetProfileIds(std::vector<int>& /*ids*/) override {}
  void GetReportIds(std::vector<int>& /*ids*/) override {}
  bool GetCountField(int& /*field*/) override { return false; }
  double GetSubchartScale(LONGLONG /*id*/, const double /*pageSize*/[2]) override { return 0; }
  CDSize GetSubchartSize(LONGLONG /*id*/) override { return {}; }
  bool GetUseSameBackground() override { return false; }
  bool IsMaximizeChartArea() override { return false; }
  bool GetPptTemplatePath(CString& /*path*/) override { return false; }
  bool IsSubchartInContents(LONGLONG /*id*/) override { return false; }
  IGvPublishInterface* GetGvPublishInterface() override { return nullptr; }
  IHtmlPublishInterface* GetHtmlPublishInterface() override { return nullptr; }
  IPdfPublishInterface* GetPdfPublishInterface() override { return nullptr; }
  IWordPublishInterface* GetWordPublishInterface() override { return nullptr; }
  bool NeedsReordering() override { return false; }
  void EnumerateSubcharts(IZTPublishInterface* /*publisher*/, IGlobalProgress* /*progress*/) override {}
  void GetSteps(int (&/*codes*/)[4], int& /*count*/) override {}
  int GetStepCount() override { return 0; }
  void StoreSubchartSize(const LONGLONG& /*id*/, const double /*size*/[2], double /*scale*/) override {}
  void Prepare() override {}
  bool UploadFiles() override { return false; }
  int ResetTempFolder() override { return 0; }
  bool GetFirstPublishedSubchart(LONGLONG& /*subChart*/, LONGLONG& /*chart*/) override { return false; }
  bool SetEmbeddedTypeZero(bool /*value*/) override { return false; }
  bool IsLargestInChart(const LONGLONG& /*subChart*/, const LONGLONG& /*chart*/) override { return false; }
  bool IsAutoBoxSize() override { return false; }
  bool ComputeRelativeSizes(const LONGLONG& /*chart*/) override { return false; }
  void StoreRect(LONGLONG /*key*/, double /*a*/, double /*b*/, double /*c*/, double /*d*/) override {}
  bool GetRect(LONGLONG /*key*/, double& /*a*/, double& /*b*/, double& /*c*/, double& /*d*/) override { return false; }
  void AddHeightInfo(double /*a*/, double /*b*/, double /*c*/) override {}
  bool GetRelativeSize(LONGLONG /*chart*/, LONGLONG /*subChart*/, double (&/*size*/)[2]) override { return false; }
  bool GetLinkToContents() override { return false; }
  bool GetLinkToIndex() override { return false; }
};
