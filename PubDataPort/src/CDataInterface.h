#pragma once
// The publishing data interface of one job: the job description, its index and content order
// over the project's own parameters, the sizes of the rendered sub-charts and a private folder
// for the files made while publishing, removed with the interface.
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "CContentHolder.h"
#include "CReadOnlyPidManager.h"
#include "PubKit/CChartIndex.h"
#include "PubKit/CPubDocStructure.h"
#include "PubKit/CViewIterator.h"
#include "ZTChart/elements/chart/CDataInterfaceHolder.h"

class CGvPublishInterface;
struct CZTChartAttr;
class XChSubTitle;
class CHtmlPublishInterface;
class CPdfPublishInterface;
class CWordPublishInterface;

class CDataInterface final : public IZTPubAdvancedDataInterface {
public:
  // The size of a rendered sub-chart; 40 bytes in its stored form.
  struct SizeRecord {
    double width = 0, height = 0;
    LONGLONG chart = 0, subChart = 0;
    double scale = 1.0;
  };

  CDataInterface(XProject* project, const WCHAR* outputPath, ILocalProgress* local, IGlobalProgress* global,
                 bool publishing, void* module);
  CDataInterface(const CDataInterface&) = delete;
  CDataInterface& operator=(const CDataInterface&) = delete;

  const std::string& GetTempFolder() const { return m_tempFolder; }
  // What the per-target interfaces read of the job.
  XProject* GetProject() const { return m_project.get(); }
  IPidMgr& GetStore() { return m_store; }
  CPubDocStructure& GetJob() { return m_job; }
  int GetContentLevel(LONGLONG subChart) const { return m_contents.GetSubchartLevel(subChart); }
  const std::map<LONGLONG, CString>& GetSubchartMetafiles() const { return m_metafiles; }
  const std::set<int32_t>& GetUsedFields() const { return m_usedFields; }
  void GetMaxHeights(double& first, double& second, double& third) const;
  bool LoadFont(int pid, CTextStyle& style);
  // A new empty file in the private folder, listed for removal.
  CString CreateTempFile(const char* extension);

  ILocalProgress* GetLocalProgress() override { return m_local; }
  IGlobalProgress* GetGlobalProgress() override { return m_global; }
  bool GetCoverPageFont(CTextStyle& style) override;
  bool GetIndexFont(CTextStyle& style) override;
  bool GetContents1Font(CTextStyle& style) override;
  bool GetContents2Font(CTextStyle& style) override;
  bool GetTitleFont(CTextStyle& style) override;
  void GetCoverPageText(CString& text) override;
  void GetOutputPath(CString& path) override;
  bool IsUploadTarget() override;
  void AddUploadFiles(const std::vector<CString>& files) override;
  void AddTempFiles(const std::vector<CString>& files) override;
  bool IsLandscape() override { return m_job.IsLandscape(); }
  bool GetLaunchAfterPublish() override;
  bool IsIndexIncluded() override;
  bool IsCoverIncluded() override;
  bool IsContentsIncluded() override;
  bool GetSubchartBackground(LONGLONG id, CBackground& background, CString& picturePath) override;
  void GetSubchartDisplayName(LONGLONG id, CString& name) override;
  bool GetTemplateBackground(CBackground& background, CString& picturePath) override;
  bool IsElementIncluded(LONGLONG id) override { return !m_job.IsElemExcluded(id); }
  bool IsEmbeddedTypeZero() override;
  bool CreateSubchartMetafile(LONGLONG id, CString& path) override;
  bool CreateSubchartObject(LONGLONG id, CString& path) override;
  bool GetSubchartAspect(LONGLONG id, double& ratio) override;
  bool CreatePageMetafile(LONGLONG id, CDRect rect, CString& path) override;
  int GetMaxContentsLevel() override { return m_contents.GetMaxLevel(); }
  bool GetContentsTitle(CString& title) override { return m_job.GetPageTitle(kItemContents, title); }
  int GetContentsCount() override { return m_contents.GetCount(); }
  int GetContentsItemType(int position) override;
  bool GetContentsItemText(int position, CString& text) override;
  bool GetContentsItemLevel(int position, int& level) override;
  bool GetContentsItemSubcharts(int position, std::vector<LONGLONG>& ids) override;
  int GetExtraStepCount() override { return 1; }
  bool GetMargins(CPubMargins& margins) override;
  bool GetPDFPaperSize(double (&size)[2]) override;
  bool GetHeaderFooterText(LONGLONG id, int subTitleId, CString& text, int pageNumber, int pageCount) override;
  bool GetHeaderFooterTags(LONGLONG id, int subTitleId, std::vector<CHFTag>& tags) override;
  bool GetHeaderFooterTextFor(LONGLONG id, int subTitleId, CString& text, int pageNumber, int pageCount) override;
  bool GetHeaderFooterTagsFor(LONGLONG id, int subTitleId, std::vector<CHFTag>& tags) override;
  int GetIndexColumnsCount() override;
  bool GetIndexTitle(CString& title) override { return m_job.GetPageTitle(kItemIndex, title); }
  int GetIndexRecordsCount() override { return Index().GetRecordsCount(); }
  bool GetIndexText(int entry, CString& text, std::vector<LONGLONG>& subCharts, bool textOnly) override;
  int GetIndexPrimaryFieldId() override { return Index().GetPrimaryFieldId(); }
  int GetIndexSortByFieldId() override { return Index().GetSortByFieldId(); }
  bool IsIndexSortAscending() override { return !Index().IsSortReversed(); }
  bool IsWallPublishMode() override;
  bool GetProjectFlag() override;
  int GetPublishTargetType() override;
  void GetDirectoryIds(std::vector<int>& ids) override;
  void GetProfileIds(std::vector<int>& ids) override;
  void GetReportIds(std::vector<int>& ids) override;
  bool GetCountField(int& field) override;
  double GetSubchartScale(LONGLONG id, const double pageSize[2]) override;
  bool LoadPrintInfo(CZTPrintInfo& info) override;
  CDSize GetSubchartSize(LONGLONG id) override;
  bool GetUseSameBackground() override { return m_job.GetUseSameBackground(); }
  bool IsMaximizeChartArea() override;
  bool GetPptTemplatePath(CString& path) override { return m_job.GetPptTemplatePath(path); }
  bool IsSubchartInContents(LONGLONG id) override { return m_contents.GetSubchartLevel(id) != -1; }
  IGvPublishInterface* GetGvPublishInterface() override;
  IHtmlPublishInterface* GetHtmlPublishInterface() override;
  IPdfPublishInterface* GetPdfPublishInterface() override;
  IWordPublishInterface* GetWordPublishInterface() override;
  bool NeedsReordering() override { return false; }
  void EnumerateSubcharts(IZTPublishInterface* publisher, IGlobalProgress* progress) override;
  void GetSteps(int (&codes)[4], int& count) override;
  int GetStepCount() override;
  void StoreSubchartSize(const LONGLONG& id, const double size[2], double scale) override;
  void Prepare() override;
  bool UploadFiles() override;
  int ResetTempFolder() override;
  bool GetFirstPublishedSubchart(LONGLONG& subChart, LONGLONG& chart) override;
  bool SetEmbeddedTypeZero(bool value) override;
  bool IsLargestInChart(const LONGLONG& subChart, const LONGLONG& chart) override;
  bool IsAutoBoxSize() override;
  bool ComputeRelativeSizes(const LONGLONG& chart) override;
  void StoreRect(LONGLONG key, double a, double b, double c, double d) override;
  bool GetRect(LONGLONG key, double& a, double& b, double& c, double& d) override;
  void AddHeightInfo(double a, double b, double c) override { m_heights.push_back({a, b, c}); }
  bool GetRelativeSize(LONGLONG chart, LONGLONG subChart, double (&size)[2]) override;
  bool IsOrderDownOver() override;
  bool GetLinkToContents() override;
  bool GetLinkToIndex() override;
  void Release() override;
  void AddRef() override { ++m_refs; }

private:
  struct HeightInfo {
    double a, b, c;
  };

  ~CDataInterface();
  void CreateTargetInterface();
  bool CreateTempFolder();
  // Every collapsed box of the project is opened.
  void ExpandChart();
  // Every published sub-chart takes the job's one background.
  void UpdateBackground();
  void CleanupTempFiles();
  void ReadSizeRecords();
  void WriteSizeRecords();
  void CollectIds(XIterator* list, std::vector<int>& ids);
  // The index with its entries listed, sorted and cleaned for the job as it was last prepared.
  CChartIndex& Index();
  // Draws or saves one sub-chart into the file as the job's chart attributes ask, and keeps the
  // size it came out in.
  using Rendering = std::function<bool(const CString& path, XChSubChart* subChart, const CZTChartAttr& attributes,
                                       CDSize& size, double& scale)>;
  bool RenderSubchart(LONGLONG id, const CString& path, const Rendering& render);
  // The sub-chart's own background, else the master page's; a picture goes into a new BMP file.
  bool ReadBackground(XChSubChart* subChart, CBackground& background, CString& picturePath, bool inMode2);
  // The sub-title of the sub-chart, or of the job's template when all pages share one; the id
  // becomes the template's then.
  XChSubTitle* FindSubTitle(LONGLONG& id, int subTitleId, XPtr<XChSubTitle>& subTitle);
  // -1 stands for the job's first sub-chart; 0 when there is none.
  LONGLONG ResolveSubchart(LONGLONG id);

  CDataInterfaceHolder m_self;
  CPubDocStructure m_job;
  CChartIndex m_index;
  CReadOnlyPidManager m_store;
  CViewIterator m_views;
  XPtr<XProject> m_project;
  CString m_outputPath;
  std::string m_tempFolder;
  CContentHolder m_contents;
  ILocalProgress* m_local;
  IGlobalProgress* m_global;
  std::map<LONGLONG, SizeRecord> m_sizes;
  std::map<LONGLONG, CString> m_metafiles;
  std::map<LONGLONG, std::map<LONGLONG, std::pair<double, double>>> m_relativeSizes;
  std::map<LONGLONG, std::array<double, 4>> m_rects;
  std::vector<HeightInfo> m_heights;
  std::vector<CString> m_uploadFiles;
  std::vector<CString> m_tempFiles;
  std::map<LONGLONG, int32_t> m_publicationOrder;
  std::set<int32_t> m_usedFields;
  bool m_severalCharts = false;
  bool m_severalScenarios = false;
  // A publishing run lists the index entries when a target first reads them: the PDF target
  // takes its index pages as the program recorded them and never does.
  bool m_publishing = false;
  bool m_indexListed = false;
  int32_t m_refs = 1;
  std::unique_ptr<CPdfPublishInterface> m_pdf;
  std::unique_ptr<CGvPublishInterface> m_gv;
  std::unique_ptr<CHtmlPublishInterface> m_html;
  std::unique_ptr<CWordPublishInterface> m_word;
};
