#include "CDocOut.h"

#include <cstdio>
#include <memory>

#include "DocStrings.h"
#include "model/DocumentWriter.h"
#include "platform/ui/DesktopOpener.h"
#include "vlx/IPublishProgress.h"

int GetWordVersion() { return 12; }

CDocOut::CProgressStep::CProgressStep(const CDocOut& publisher, const CString& text, bool step)
    : m_progress(publisher.progress()), m_step(step) {
  if (m_progress) m_progress->SetText(text.GetString());
}

CDocOut::CProgressStep::~CProgressStep() {
  if (m_step && m_progress) m_progress->Step();
}

CDocOut::CDocOut(const CDataInterfaceHolder& holder) : m_holder(holder) { SetupPage(); }

CDocOut::~CDocOut() = default;

IGlobalProgress* CDocOut::progress() const { return m_holder ? m_holder->GetGlobalProgress() : nullptr; }

bool CDocOut::IsReady() const {
  const IGlobalProgress* global = progress();
  return m_holder && !m_done && !(global && const_cast<IGlobalProgress*>(global)->IsCancelled());
}

void CDocOut::ReportMessage(const CString& text) const {
  if (IGlobalProgress* global = progress()) global->AddMessage(text.GetString());
}

void CDocOut::ReportError(uint32_t code, const CString& meaning, const CString& description) const {
  char hex[16];
  std::snprintf(hex, sizeof hex, "%08x", code);
  CString text = DocString(IDS_WORD_ERROR);
  text.Replace(u"%08lx", FromUtf8(hex).GetString());
  for (const CString& part : {meaning, CString(u"DocOut"), description}) {
    const int at = text.Find(u"%s");
    if (at >= 0) text = text.Left(at) + part + text.Mid(at + 2);
  }
  ReportMessage(text);
}

void CDocOut::Release(bool success) {
  // The publisher goes however this ends, also when a failure stops the run.
  std::unique_ptr<CDocOut> self(this);
  if (!success || !IsReady()) return;
  buildDocument();
  // A run cancelled while the document was made saves nothing: an older document stays.
  if (!IsReady()) return;
  CString path;
  const bool saved = saveDocument(path);
  m_done = true;
  if (saved && m_holder->GetLaunchAfterPublish() && m_option != 0) AfxOpenWithDesktop(path);
  // A document that was not written fails the run; the message above says why.
  if (!saved)
    if (IGlobalProgress* global = progress()) global->Fail();
}

void CDocOut::AddCoverPage() {
  if (IGlobalProgress* global = progress()) global->SetText(DocString(IDS_WORD_ADDING_COVER).GetString());
  m_coverWanted = true;
}

void CDocOut::AddContents() {
  if (IGlobalProgress* global = progress()) global->SetText(DocString(IDS_WORD_ADDING_CONTENTS).GetString());
  m_contentsWanted = true;
}

void CDocOut::AddIndex() {
  if (IGlobalProgress* global = progress()) global->SetText(DocString(IDS_WORD_CREATING_INDEX).GetString());
  m_indexWanted = true;
}

void CDocOut::AddSubchart(LONGLONG subChartId, const WCHAR* title, LONGLONG chartId) {
  if (!m_holder) return;
  SSubchartPage page{subChartId, chartId, title ? CString(title) : CString(), {}, {}, {}};
  if (IGlobalProgress* global = progress()) global->SetText(DocString(IDS_WORD_ADDING_SUBCHART, page.title).GetString());
  // Chart objects have no counterpart in the file: the chart always goes in as its picture.
  if (!m_pictureMode && !m_objectsNoted) {
    ReportMessage(DocString(IDS_WORD_NO_CHART_OBJECTS));
    m_objectsNoted = true;
  }
  m_holder->CreateSubchartMetafile(subChartId, page.chartFile);
  const docx::CPageSetup& setup = m_document.page;
  // A page with nothing on it but the chart has no backdrop: the file made for it stays empty.
  if (!m_holder->CreatePageMetafile(subChartId, CDRect(0, 0, setup.pageWidth / 72, setup.pageHeight / 72),
                                    page.backdropFile))
    page.backdropFile.Empty();
  m_pages.push_back(std::move(page));
}

void CDocOut::buildDocument() {
  if (!IsReady()) return;
  if (IGlobalProgress* global = progress()) global->SetText(DocString(IDS_WORD_OUTPUT_DOCUMENT).GetString());
  LayoutPage();
  SetBackground();
  WriteHeadersFooters();
  SetupHeadingStyles();
  BuildBody();
  m_holder->GetCoverPageText(m_document.title);
  IGlobalProgress* global = progress();
  if (global) {
    global->SetText(DocString(IDS_WORD_FINALIZE).GetString());
    global->SetStepCount(4);
    global->Step();
  }
  paginate();
  LinkIndexEntries();
  if (global) global->Step();
  BuildTableOfContents();
  if (global) global->Step();
  if (global) global->Step();
}

bool CDocOut::saveDocument(CString& path) {
  m_holder->GetOutputPath(path);
  const int dot = path.ReverseFind(u'.');
  const int slash = std::max(path.ReverseFind(u'/'), path.ReverseFind(u'\\'));
  CString extension = dot > slash ? path.Mid(dot) : CString();
  extension.MakeLower();
  // No binary document is written: the Open XML file goes beside the path asked for.
  if (extension == CString(u".doc")) {
    path += u"x";
    ReportMessage(DocString(IDS_WORD_WRITTEN_AS_DOCX, path));
  }
  std::string error;
  if (docx::SaveDocument(m_document, ToUtf8(path.GetString()), error)) return true;
  ReportError(0x80030003, u"The document could not be saved", path + u": " + FromUtf8(error));
  return false;
}
