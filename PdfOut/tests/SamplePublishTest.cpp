// The sample chart published in book mode by the plug-in loaded as a host loads it: the data
// interface of PubDataPort gives the job and renders each sub-chart's page metafile when the
// publisher asks for it; the file is read back by poppler and qpdf.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <map>

#include "NullHost.h"
#include "PubKit/PubParams.h"
#include "VLZtxx/files/ProjectFiles.h"
#include "ZTChart/elements/chart/CDataInterfaceHolder.h"
#include "platform/ModuleDescription.h"
#include "platform/ModuleLibrary.h"
#include "vlx/IPublishProgress.h"
#include "vlx/IPublishTargetInterfaces.h"
#include "vlx/IZTPublishInterface.h"
#include "vlx/XProject.h"
#include "vlx/XProjectEntries.h"
#include "vlx/XPtr.h"

namespace fs = std::filesystem;

namespace {

struct CRunFailed : std::runtime_error {
  CRunFailed() : std::runtime_error("run failed") {}
};

class CProgress final : public IGlobalProgress {
public:
  void Step() override {}
  void SetStepCount(int32_t) override {}
  void SetText(const WCHAR*) override {}
  bool IsCancelled() override { return false; }
  [[noreturn]] void Fail() override { throw CRunFailed(); }
  void AddMessage(const WCHAR* text) override { messages.emplace_back(text); }
  std::vector<CString> messages;
};

// The real job, with the page metafiles rendered on demand as the publisher program will render
// them before it calls the publisher.
class CRenderingJob final : public IZTPubAdvancedDataInterface, public IPdfPublishInterface {
public:
  CRenderingJob(IZTPubAdvancedDataInterface* real, IGlobalProgress* progress) : m_real(real), m_progress(progress) {}
  std::vector<CString> rendered;

  bool GetImageCompression() override { return m_pdf()->GetImageCompression(); }
  bool GetGrayScale() override { return m_pdf()->GetGrayScale(); }
  bool GetAscii() override { return m_pdf()->GetAscii(); }
  bool GetFontsEmbedding() override { return m_pdf()->GetFontsEmbedding(); }
  bool GetIncludeDrillButtons() override { return m_pdf()->GetIncludeDrillButtons(); }
  int GetSubchartLevel(const LONGLONG& id) override { return m_pdf()->GetSubchartLevel(id); }
  bool GetMetafilePaths(int type, std::vector<CString>& paths, const LONGLONG* subChart) override {
    paths.clear();
    if (type != 3 || !subChart) return false;
    CString path;
    if (!m_real->CreateSubchartMetafile(*subChart, path)) return false;
    rendered.push_back(path);
    paths.push_back(path);
    return true;
  }
  IPdfPublishInterface* GetPdfPublishInterface() override { return this; }
  IGlobalProgress* GetGlobalProgress() override { return m_progress; }
  void Release() override {}
  void AddRef() override {}
  ILocalProgress* GetLocalProgress() override { return m_real->GetLocalProgress(); }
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

private:
  IPdfPublishInterface* m_pdf() { return m_real->GetPdfPublishInterface(); }
  IZTPubAdvancedDataInterface* m_real;
  IGlobalProgress* m_progress;
};

std::string Shell(const std::string& command) {
  std::string out;
  if (FILE* pipe = popen((command + " 2>&1").c_str(), "r")) {
    char buffer[4096];
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
    pclose(pipe);
  }
  return out;
}

TEST(SamplePublishTest, TheSampleBecomesOnePagePerSubChart) {
  CNullHost host;
  XPtr<XProject> project;
  ASSERT_EQ(XOpenProjectFile(&project, &host, u"" ZT_TESTDATA "/sample/sample.ztx", eflAny, ettNone), 0);
  XSetProjectLong(project.get(), pubparam::BookOrWall, -1, 1);
  XSetProjectLong(project.get(), pubparam::PublishTarget, -1, 8);
  const fs::path folder = fs::temp_directory_path() / "pdfout-sample";
  fs::create_directories(folder);
  const fs::path output = folder / "sample.pdf";
  fs::remove(output);

  CProgress progress;
  CDataInterfaceHolder real(project.get(), FromUtf8(output.string()), nullptr, &progress, true);
  ASSERT_FALSE(real.IsEmpty());
  CRenderingJob job(real.Get(), &progress);
  CDataInterfaceHolder holder(&job, nullptr, false);

  ASSERT_EQ(GetModuleDescription(GetModuleFolder() + "/libPdfOut.so"), "Zentara 7 Publisher");
  void* library = LoadModuleLibrary("libPdfOut.so");
  auto info = reinterpret_cast<PublisherInfoFn>(GetModuleSymbol(library, "PublisherInfo"));
  auto create = reinterpret_cast<CreateInterfaceFn>(GetModuleSymbol(library, "CreateInterface"));
  ASSERT_TRUE(info && create);
  CPublisherInfoEx record;
  ASSERT_EQ(info(&record), 0);
  EXPECT_EQ(record.name, CString(u"Zentara PDF publisher"));
  EXPECT_EQ(record.targetKind, 8);
  IZTPublishInterface* publisher = create(&holder);
  ASSERT_NE(publisher, nullptr);
  real->EnumerateSubcharts(publisher, &progress);
  publisher->SetOption(0);
  publisher->Release(true);
  FreeModuleLibrary(library);
  EXPECT_TRUE(progress.messages.empty());

  ASSERT_FALSE(job.rendered.empty());
  const std::string pages = "Pages:           " + std::to_string(job.rendered.size()) + "\n";
  const std::string pdfinfo = Shell("pdfinfo " + output.string());
  EXPECT_NE(pdfinfo.find(pages), std::string::npos) << pdfinfo;
  const std::string check = Shell("qpdf --check " + output.string());
  EXPECT_NE(check.find("No syntax or stream encoding errors"), std::string::npos) << check;
  // The pages stay beside the file for a person to look at.
  EXPECT_EQ(std::system(("pdftoppm -r 48 -png " + output.string() + " " + (folder / "page").string()).c_str()), 0);
}

}  // namespace
