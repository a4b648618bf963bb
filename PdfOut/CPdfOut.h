#pragma once
// The PDF publisher: every part's page metafiles become pages of one document, with bookmarks to
// the parts, streamed to a temporary file beside the output as the pages are made and put in
// place when the publisher is released complete.
//
// The host's progress calls stand for those of the publishing support: Step ends a step
// ("StepDone"), SetText names it ("SetStepText"), Fail stops the run ("Abort"). The data
// interface's GetCoverPageText, GetSubchartDisplayName, GetLaunchAfterPublish and
// GetPdfPublishInterface give the cover title, the sub-chart name, the open-after-publishing
// choice and the PDF interface.
#include <memory>
#include <string>
#include <vector>

#include "ZTChart/elements/chart/CDataInterfaceHolder.h"
#include "dc/PDFDC.h"
#include "pdf/PdfFileSink.h"
#include "pdf/PdfLink.h"
#include "vlx/IPublishTargetInterfaces.h"
#include "vlx/IZTPublishInterface.h"

class CPdfOut final : public IZTPublishInterface, public ILinkTargets {
public:
  explicit CPdfOut(const CDataInterfaceHolder& holder);
  void Release(bool complete) override;
  void AddCoverPage() override;
  void AddContents() override;
  void AddSubchart(LONGLONG subChartId, const WCHAR* name, LONGLONG chartId) override;
  void AddIndex() override;
  void SetOption(int32_t option) override { m_option = option; }

  // Link actions: "/S /GoTo /D [n 0 R /XYZ null null null]", nothing when the part has no page.
  void GetCoverDest(std::string& action) const override { Dest(m_firstPage[0], action); }
  void GetIndexDest(std::string& action) const override { Dest(m_firstPage[1], action); }
  void GetContentsDest(std::string& action) const override { Dest(m_firstPage[2], action); }
  void GetSubchartDest(const std::string& id, std::string& action) const override;

  // The paper clamped to 200 inches a side, keeping its ratio.
  static void ClampPaper(double& width, double& height);
  // An outline title as a PDF text string (without the parentheses).
  static std::string PdfTextString(const CString& text);

  ~CPdfOut();


private:
  // Reports the text and stops the run.
  // Records the failure with its message, and the reason after it when there is one.
  void Fail(UINT textId, const CString& reason = CString());
  CPDFDC& Dc();
  void AddPart(int code, UINT stepText);
  void AddPage(const CString& path);
  void BuildOutline();
  static void Dest(CPdfObj* page, std::string& action);

  struct SubchartPage {
    LONGLONG id;
    CPdfObj* page;
  };

  CDataInterfaceHolder m_holder;
  IPdfPublishInterface* m_pdf = nullptr;
  // Finished pages go to the file as they are made; without it the document waits in memory.
  CPdfFileSink m_file;
  std::unique_ptr<CPDFDC> m_dc;
  CString m_outputPath;
  double m_paper[2] = {8.5, 11};
  bool m_hasPaper = false;
  std::vector<int> m_parts;
  std::vector<SubchartPage> m_subcharts;
  bool m_outline = true;
  int32_t m_option = 1;
  bool m_failed = false;
  CPdfObj* m_firstPage[3] = {};  // cover, index, contents
};
