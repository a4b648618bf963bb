#pragma once
// A publishing job for the PDF publisher's tests: the parts' page metafiles, titles, levels and
// options are set by the test; the run's messages are kept, and a failure throws as the host's
// does. The rest answers nothing.
#include <map>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

#include "VLZtxx/records/CBackground.h"
#include "VLZtxx/records/CTextStyle.h"
#include "ZTChart/elements/chart/CZTPrintInfo.h"
#include "vlx/IPublishProgress.h"
#include "vlx/IPublishTargetInterfaces.h"
#include "vlx/IZTPubDataInterface.h"

struct CRunStopped : std::runtime_error {
  CRunStopped() : std::runtime_error("run stopped") {}
};

class CPdfJobFake : public IZTPubAdvancedDataInterface, public IPdfPublishInterface, public IGlobalProgress {
public:
  std::string outputPath;
  std::map<int, std::vector<CString>> parts;           // part code to its metafile paths
  std::map<LONGLONG, std::pair<CString, int>> subcharts;  // id to name and level
  std::optional<std::pair<double, double>> paper;
  std::optional<CPubMargins> margins;
  bool wall = false, launch = false, upload = false, compress = false, ascii = false, gray = false, cancelled = false;
  CString coverTitle = u"Cover", indexTitle = u"Index", contentsTitle = u"Contents";
  std::vector<CString> messages, steps, uploads, temps;
  int stepsDone = 0;

  // IGlobalProgress
  void Step() override { ++stepsDone; }
  void SetStepCount(int32_t) override {}
  void SetText(const WCHAR* text) override { steps.emplace_back(text); }
  bool IsCancelled() override { return cancelled; }
  [[noreturn]] void Fail() override { throw CRunStopped(); }
  void AddMessage(const WCHAR* text) override { messages.emplace_back(text); }

  // IPdfPublishInterface
  bool GetImageCompression() override { return compress; }
  bool GetGrayScale() override { return gray; }
  bool GetAscii() override { return ascii; }
  bool GetFontsEmbedding() override { return false; }
  bool GetIncludeDrillButtons() override { return false; }
  int GetSubchartLevel(const LONGLONG& id) override {
    const auto found = subcharts.find(id);
    return found == subcharts.end() ? -1 : found->second.second;
  }
  bool GetMetafilePaths(int type, std::vector<CString>& paths, const LONGLONG* subChart) override {
    paths.clear();
    if (type == 3 && subChart) {
      const auto found = parts.find(int(1000 + *subChart));
      if (found != parts.end()) paths = found->second;
    } else if (parts.count(type)) {
      paths = parts[type];
    }
    return !paths.empty();
  }

  // IZTPubDataInterface: what the publisher asks
  IGlobalProgress* GetGlobalProgress() override { return this; }
  void GetCoverPageText(CString& text) override { text = coverTitle; }
  void GetOutputPath(CString& path) override { path = FromUtf8(outputPath); }
  bool IsUploadTarget() override { return upload; }
  void AddUploadFiles(const std::vector<CString>& files) override { uploads.insert(uploads.end(), files.begin(), files.end()); }
  void AddTempFiles(const std::vector<CString>& files) override { temps.insert(temps.end(), files.begin(), files.end()); }
  bool GetLaunchAfterPublish() override { return launch; }
  void GetSubchartDisplayName(LONGLONG id, CString& name) override { name = subcharts[id].first; }
  bool GetContentsTitle(CString& title) override { title = contentsTitle; return true; }
  bool GetPDFPaperSize(double (&size)[2]) override {
    if (paper) size[0] = paper->first, size[1] = paper->second;
    return paper.has_value();
  }
  bool GetIndexTitle(CString& title) override { title = indexTitle; return true; }
  bool IsWallPublishMode() override { return wall; }
  IPdfPublishInterface* GetPdfPublishInterface() override { return this; }

  // The rest
  ILocalProgress* GetLocalProgress() override { return nullptr; }
  bool GetCoverPageFont(CTextStyle&) override { return false; }
  bool GetIndexFont(CTextStyle&) override { return false; }
  bool GetContents1Font(CTextStyle&) override { return false; }
  bool GetContents2Font(CTextStyle&) override { return false; }
  bool GetTitleFont(CTextStyle&) override { return false; }
  bool IsLandscape() override { return false; }
  bool IsIndexIncluded() override { return false; }
  bool IsCoverIncluded() override { return false; }
  bool IsContentsIncluded() override { return false; }
  bool GetSubchartBackground(LONGLONG, CBackground&, CString&) override { return false; }
  bool GetTemplateBackground(CBackground&, CString&) override { return false; }
  bool IsElementIncluded(LONGLONG) override { return false; }
  bool IsEmbeddedTypeZero() override { return false; }
  bool CreateSubchartMetafile(LONGLONG, CString&) override { return false; }
  bool CreateSubchartObject(LONGLONG, CString&) override { return false; }
  bool GetSubchartAspect(LONGLONG, double&) override { return false; }
  bool CreatePageMetafile(LONGLONG, CDRect, CString&) override { return false; }
  int GetMaxContentsLevel() override { return 0; }
  int GetContentsCount() override { return 0; }
  int GetContentsItemType(int) override { return 0; }
  bool GetContentsItemText(int, CString&) override { return false; }
  bool GetContentsItemLevel(int, int&) override { return false; }
  bool GetContentsItemSubcharts(int, std::vector<LONGLONG>&) override { return false; }
  int GetExtraStepCount() override { return 0; }
  bool GetMargins(CPubMargins& given) override {
    if (margins) given = *margins;
    return margins.has_value();
  }
  bool GetHeaderFooterText(LONGLONG, int, CString&, int, int) override { return false; }
  bool GetHeaderFooterTags(LONGLONG, int, std::vector<CHFTag>&) override { return false; }
  bool GetHeaderFooterTextFor(LONGLONG, int, CString&, int, int) override { return false; }
  bool GetHeaderFooterTagsFor(LONGLONG, int, std::vector<CHFTag>&) override { return false; }
  int GetIndexColumnsCount() override { return 0; }
  int GetIndexRecordsCount() override { return 0; }
  bool GetIndexText(int, CString&, std::vector<LONGLONG>&, bool) override { return false; }
  int GetIndexPrimaryFieldId() override { return 0; }
  int GetIndexSortByFieldId() override { return 0; }
  bool IsIndexSortAscending() override { return false; }
  bool GetProjectFlag() override { return false; }
  int GetPublishTargetType() override { return 0; }
  void GetDirectoryIds(std::vector<int>&) override {}
  void GetProfileIds(std::vector<int>&) override {}
  void GetReportIds(std::vector<int>&) override {}
  bool GetCountField(int&) override { return false; }
  double GetSubchartScale(LONGLONG, const double[2]) override { return 0; }
  bool LoadPrintInfo(CZTPrintInfo&) override { return false; }
  CDSize GetSubchartSize(LONGLONG) override { return {}; }
  bool GetUseSameBackground() override { return false; }
  bool IsMaximizeChartArea() override { return false; }
  bool GetPptTemplatePath(CString&) override { return false; }
  bool IsSubchartInContents(LONGLONG) override { return false; }
  IGvPublishInterface* GetGvPublishInterface() override { return nullptr; }
  IHtmlPublishInterface* GetHtmlPublishInterface() override { return nullptr; }
  IWordPublishInterface* GetWordPublishInterface() override { return nullptr; }
  bool NeedsReordering() override { return false; }
  void EnumerateSubcharts(IZTPublishInterface*, IGlobalProgress*) override {}
  void GetSteps(int (&)[4], int&) override {}
  int GetStepCount() override { return 0; }
  void StoreSubchartSize(const LONGLONG&, const double[2], double) override {}
  void Prepare() override {}
  bool UploadFiles() override { return false; }
  int ResetTempFolder() override { return 0; }
  bool GetFirstPublishedSubchart(LONGLONG&, LONGLONG&) override { return false; }
  bool SetEmbeddedTypeZero(bool) override { return false; }
  bool IsLargestInChart(const LONGLONG&, const LONGLONG&) override { return false; }
  bool IsAutoBoxSize() override { return false; }
  bool ComputeRelativeSizes(const LONGLONG&) override { return false; }
  void StoreRect(LONGLONG, double, double, double, double) override {}
  bool GetRect(LONGLONG, double&, double&, double&, double&) override { return false; }
  void AddHeightInfo(double, double, double) override {}
  bool GetRelativeSize(LONGLONG, LONGLONG, double (&)[2]) override { return false; }
  bool IsOrderDownOver() override { return false; }
  bool GetLinkToContents() override { return false; }
  bool GetLinkToIndex() override { return false; }
  void Release() override {}
  void AddRef() override {}
};
