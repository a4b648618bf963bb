#pragma once
// A publishing job for the Office publishers' tests: titles, contents, index entries,
// sub-chart pictures and options are set by the test; the run's messages and progress texts are
// kept, and a failure throws as the host's does. The rest answers nothing.
#include <fstream>
#include <map>
#include <optional>
#include <stdexcept>
#include <vector>

#include "VLZtxx/records/CBackground.h"
#include "VLZtxx/records/CTextStyle.h"
#include "ZTChart/elements/chart/CZTPrintInfo.h"
#include "ZTChart/richtext/RichHelper.h"
#include "vlx/IPublishProgress.h"
#include "vlx/IZTPubDataInterface.h"

struct CRunStopped : std::runtime_error {
  CRunStopped() : std::runtime_error("run stopped") {}
};

class COfficeJobFake : public IZTPubAdvancedDataInterface, public IGlobalProgress {
public:
  struct Content {
    int kind;
    CString text;
    int level;
    std::vector<LONGLONG> subCharts;
  };
  struct IndexEntry {
    CString text;
    std::vector<LONGLONG> subCharts;
  };
  std::string outputPath;
  CString coverTitle = u"Cover", contentsTitle = u"Contents", indexTitle = u"Index", templatePath;
  std::vector<Content> contents;
  std::vector<IndexEntry> index;
  std::map<LONGLONG, CString> metafiles;  // sub-chart to its metafile
  std::map<LONGLONG, CString> names;
  std::map<std::pair<LONGLONG, int>, std::vector<CHFTag>> headerFooters;  // own texts by position
  std::map<int, std::vector<CHFTag>> pageHeaderFooters;  // the printed page's texts by position
  int indexColumns = 2;
  bool landscape = true, launch = false, downOver = false, linkContents = true, linkIndex = true;
  bool contentsIncluded = true, indexIncluded = true, pictures = true;
  std::vector<CString> messages, steps;
  int stepsDone = 0;
  bool cancelled = false, wall = false;
  int cancelAtStep = -1;  // the user cancels once so many steps are done
  std::optional<CPubMargins> margins;  // inches; none answers that the job has none
  std::optional<CTextStyle> titleFont, contentsFont, contentsSubFont, indexFont;
  std::optional<CBackground> pageBackground;
  CString pageBackgroundPicture;  // the picture file of a texture or picture background

  // IGlobalProgress
  void Step() override { ++stepsDone; }
  void SetStepCount(int32_t) override {}
  void SetText(const WCHAR* text) override { steps.emplace_back(text); }
  bool IsCancelled() override { return cancelled || (cancelAtStep >= 0 && stepsDone >= cancelAtStep); }
  [[noreturn]] void Fail() override { throw CRunStopped(); }
  void AddMessage(const WCHAR* text) override { messages.emplace_back(text); }

  // What the publisher asks
  IGlobalProgress* GetGlobalProgress() override { return this; }
  void GetCoverPageText(CString& text) override { text = coverTitle; }
  void GetOutputPath(CString& path) override { path = FromUtf8(outputPath); }
  bool GetLaunchAfterPublish() override { return launch; }
  bool IsLandscape() override { return landscape; }
  bool IsIndexIncluded() override { return indexIncluded; }
  bool IsContentsIncluded() override { return contentsIncluded; }
  bool GetLinkToContents() override { return linkContents; }
  bool GetLinkToIndex() override { return linkIndex; }
  bool IsOrderDownOver() override { return downOver; }
  bool IsEmbeddedTypeZero() override { return pictures; }
  bool SetEmbeddedTypeZero(bool value) override {
    const bool was = pictures;
    pictures = value;
    return was;
  }
  bool GetPptTemplatePath(CString& path) override {
    path = templatePath;
    return !path.IsEmpty();
  }
  void GetSubchartDisplayName(LONGLONG id, CString& name) override { name = names[id]; }
  bool CreateSubchartMetafile(LONGLONG id, CString& path) override {
    const auto found = metafiles.find(id);
    path = found == metafiles.end() ? CString() : found->second;
    return found != metafiles.end();
  }
  CDSize GetSubchartSize(LONGLONG id) override { return metafiles.count(id) ? CDSize(4, 3) : CDSize(0, 0); }
  double GetSubchartScale(LONGLONG id, const double page[2]) override {
    const CDSize size = GetSubchartSize(id);
    return size.cx > 0 ? std::min({page[0] / size.cx, page[1] / size.cy, 1.0}) : 1.0;
  }
  bool GetContentsTitle(CString& title) override { title = contentsTitle; return true; }
  int GetContentsCount() override { return int(contents.size()); }
  int GetMaxContentsLevel() override {
    int levels = 1;
    for (const auto& item : contents) levels = std::max(levels, item.level);
    return levels;
  }
  int GetContentsItemType(int i) override { return i >= 0 && i < GetContentsCount() ? contents[size_t(i)].kind : 0; }
  bool GetContentsItemText(int i, CString& text) override {
    if (i < 0 || i >= GetContentsCount()) return false;
    text = contents[size_t(i)].text;
    return true;
  }
  bool GetContentsItemLevel(int i, int& level) override {
    if (i < 0 || i >= GetContentsCount() || contents[size_t(i)].kind != 1) return false;
    level = contents[size_t(i)].level;
    return true;
  }
  bool GetContentsItemSubcharts(int i, std::vector<LONGLONG>& ids) override {
    ids.clear();
    if (i < 0 || i >= GetContentsCount() || contents[size_t(i)].kind != 1) return false;
    ids = contents[size_t(i)].subCharts;
    return true;
  }
  bool GetIndexTitle(CString& title) override { title = indexTitle; return true; }
  int GetIndexColumnsCount() override { return indexColumns; }
  int GetIndexRecordsCount() override { return int(index.size()); }
  bool GetIndexText(int entry, CString& text, std::vector<LONGLONG>& subCharts, bool textOnly) override {
    if (entry < 0 || entry >= GetIndexRecordsCount()) return false;
    text = index[size_t(entry)].text;
    if (!textOnly) subCharts = index[size_t(entry)].subCharts;
    return true;
  }
  bool GetHeaderFooterTags(LONGLONG id, int position, std::vector<CHFTag>& tags) override {
    const auto found = headerFooters.find({id, position});
    tags = found == headerFooters.end() ? std::vector<CHFTag>() : found->second;
    return !tags.empty();
  }
  bool GetHeaderFooterTagsFor(LONGLONG, int position, std::vector<CHFTag>& tags) override {
    const auto found = pageHeaderFooters.find(position);
    tags = found == pageHeaderFooters.end() ? std::vector<CHFTag>() : found->second;
    return !tags.empty();
  }

  // The rest
  ILocalProgress* GetLocalProgress() override { return nullptr; }
  bool GetCoverPageFont(CTextStyle&) override { return false; }
  bool GetIndexFont(CTextStyle& style) override { return Give(indexFont, style); }
  bool GetContents1Font(CTextStyle& style) override { return Give(contentsFont, style); }
  bool GetContents2Font(CTextStyle& style) override { return Give(contentsSubFont, style); }
  bool GetTitleFont(CTextStyle& style) override { return Give(titleFont, style); }
  bool IsUploadTarget() override { return false; }
  void AddUploadFiles(const std::vector<CString>&) override {}
  void AddTempFiles(const std::vector<CString>&) override {}
  bool IsCoverIncluded() override { return true; }
  bool GetSubchartBackground(LONGLONG, CBackground&, CString&) override { return false; }
  bool GetTemplateBackground(CBackground& background, CString& picture) override {
    picture = pageBackgroundPicture;
    return Give(pageBackground, background);
  }
  bool IsElementIncluded(LONGLONG) override { return true; }
  bool CreateSubchartObject(LONGLONG, CString&) override { return false; }
  bool GetSubchartAspect(LONGLONG, double&) override { return false; }
  // As the data interface does for a page with nothing on it but the chart: the file made for the
  // page stays empty, and there is no picture.
  bool CreatePageMetafile(LONGLONG, CDRect, CString& path) override {
    if (outputPath.empty()) return false;
    const std::string made = outputPath + "-page";
    std::ofstream{made};
    path = FromUtf8(made);
    return false;
  }
  int GetExtraStepCount() override { return 1; }
  bool GetMargins(CPubMargins& given) override { return Give(margins, given); }
  bool GetPDFPaperSize(double (&)[2]) override { return false; }
  bool GetHeaderFooterText(LONGLONG, int, CString&, int, int) override { return false; }
  bool GetHeaderFooterTextFor(LONGLONG, int, CString&, int, int) override { return false; }
  int GetIndexPrimaryFieldId() override { return 0; }
  int GetIndexSortByFieldId() override { return 0; }
  bool IsIndexSortAscending() override { return true; }
  bool IsWallPublishMode() override { return wall; }
  bool GetProjectFlag() override { return false; }
  int GetPublishTargetType() override { return 4; }
  void GetDirectoryIds(std::vector<int>&) override {}
  void GetProfileIds(std::vector<int>&) override {}
  void GetReportIds(std::vector<int>&) override {}
  bool GetCountField(int&) override { return false; }
  bool LoadPrintInfo(CZTPrintInfo&) override { return false; }
  bool GetUseSameBackground() override { return false; }
  bool IsMaximizeChartArea() override { return false; }
  bool IsSubchartInContents(LONGLONG) override { return false; }
  IGvPublishInterface* GetGvPublishInterface() override { return nullptr; }
  IHtmlPublishInterface* GetHtmlPublishInterface() override { return nullptr; }
  IPdfPublishInterface* GetPdfPublishInterface() override { return nullptr; }
  IWordPublishInterface* GetWordPublishInterface() override { return nullptr; }
  bool NeedsReordering() override { return false; }
  void EnumerateSubcharts(IZTPublishInterface*, IGlobalProgress*) override {}
  void GetSteps(int (&)[4], int&) override {}
  int GetStepCount() override { return 0; }
  void StoreSubchartSize(const LONGLONG&, const double[2], double) override {}
  void Prepare() override {}
  bool UploadFiles() override { return false; }
  int ResetTempFolder() override { return 0; }
  bool GetFirstPublishedSubchart(LONGLONG& subChart, LONGLONG& chart) override {
    if (metafiles.empty()) return false;
    subChart = metafiles.begin()->first;
    chart = 1;
    return true;
  }
  bool IsLargestInChart(const LONGLONG&, const LONGLONG&) override { return false; }
  bool IsAutoBoxSize() override { return false; }
  bool ComputeRelativeSizes(const LONGLONG&) override { return false; }
  void StoreRect(LONGLONG, double, double, double, double) override {}
  bool GetRect(LONGLONG, double&, double&, double&, double&) override { return false; }
  void AddHeightInfo(double, double, double) override {}
  bool GetRelativeSize(LONGLONG, LONGLONG, double (&)[2]) override { return false; }
  void Release() override {}
  void AddRef() override {}

private:
  template <typename T>
  static bool Give(const std::optional<T>& value, T& out) {
    if (value) out = *value;
    return value.has_value();
  }
};
