#include "CPdfOut.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "PdfStrings.h"
#include "VLZtxx/TextHelpers.h"
#include "platform/AtomicFile.h"
#include "platform/ui/DesktopOpener.h"
#include "vlx/IPublishProgress.h"

namespace {

// Names the step while it runs and ends it however the part ends.
class CProgressStep {
public:
  CProgressStep(IGlobalProgress* progress, const CString& text) : m_progress(progress) {
    if (m_progress) m_progress->SetText(text);
  }
  ~CProgressStep() {
    if (m_progress) m_progress->Step();
  }
  CProgressStep(const CProgressStep&) = delete;
  CProgressStep& operator=(const CProgressStep&) = delete;

private:
  IGlobalProgress* m_progress;
};

}  // namespace

CPdfOut::CPdfOut(const CDataInterfaceHolder& holder) : m_holder(holder) {
  m_pdf = m_holder->GetPdfPublishInterface();
  m_hasPaper = m_holder->GetPDFPaperSize(m_paper);
  if (m_hasPaper) ClampPaper(m_paper[0], m_paper[1]);
  m_outline = !m_holder->IsWallPublishMode();
}

CPdfOut::~CPdfOut() = default;

void CPdfOut::ClampPaper(double& width, double& height) {
  if (height <= width && width > 200) {
    height = height * 200 / width;
    width = 200;
  } else if (height > width && height > 200) {
    width = width * 200 / height;
    height = 200;
  }
}

std::string CPdfOut::PdfTextString(const CString& text) {
  std::u16string copy(text.GetString());
  if (!copy.empty()) nsAW::GetTextOut(copy.data(), nullptr);
  std::string out;
  const bool wide = std::any_of(copy.begin(), copy.end(), [](char16_t c) { return c > 127; });
  char octal[8];
  if (wide) {
    out = "\\376\\377";
    for (char16_t c : copy) {
      std::snprintf(octal, sizeof octal, "\\%03o", unsigned(c >> 8));
      out += octal;
      std::snprintf(octal, sizeof octal, "\\%03o", unsigned(c & 0xFF));
      out += octal;
    }
    return out;
  }
  for (char16_t c : copy) {
    if (c == '(' || c == ')' || c == '\\') out += '\\';
    out += char(c);
  }
  return out;
}

void CPdfOut::Dest(CPdfObj* page, std::string& action) {
  if (!page) return;
  action += "/S /GoTo /D [" + page->Ref() + " /XYZ null null null]";
}

void CPdfOut::GetSubchartDest(const std::string& id, std::string& action) const {
  for (const auto& entry : m_subcharts)
    if (std::to_string(entry.id) == id) return Dest(entry.page, action);
}

void CPdfOut::Fail(UINT textId, const CString& reason) {
  m_failed = true;
  IGlobalProgress* progress = m_holder->GetGlobalProgress();
  if (!progress) return;
  progress->AddMessage(PdfString(textId));
  if (!reason.IsEmpty()) progress->AddMessage(reason);
  progress->Fail();
}

namespace {

// Why a page is missing: the page was never recorded for this project.
CString PageNotRecorded(const CString& part) {
  CString text = PdfString(IDS_PAGE_NOT_RECORDED);
  text.Replace(u"%s", part);
  return text;
}

}  // namespace

CPDFDC& CPdfOut::Dc() {
  if (m_dc) return *m_dc;
  m_holder->GetOutputPath(m_outputPath);
  m_dc = std::make_unique<CPDFDC>();
  m_dc->SetLinkTargets(this);
  // An output that cannot be opened now is tried again at the end, where its failure is told.
  if (m_file.Open(ToUtf8(m_outputPath.GetString()))) m_dc->StreamTo(&m_file);
  CPdfOptions& options = m_dc->Options();
  options.fontEmbedding = m_pdf && m_pdf->GetFontsEmbedding() ? 1 : 0;
  const bool compress = m_pdf && m_pdf->GetImageCompression();
  options.SetImageCompression(compress);
  options.compress = compress;
  options.colorMode = m_pdf && m_pdf->GetGrayScale() ? 3 : 0;
  options.ascii85 = m_pdf && m_pdf->GetAscii();
  // The job's margins keep their part of a paper free.
  CPubMargins margins;
  if (m_hasPaper && m_holder->GetMargins(margins)) m_dc->SetPageMargins(margins.left, margins.top, margins.right, margins.bottom);
  return *m_dc;
}

void CPdfOut::AddPage(const CString& path) {
  if (m_failed) return;
  if (!Dc().AddMetafilePage(ToUtf8(path.GetString()), m_hasPaper ? m_paper : nullptr))
    return Fail(IDS_CANT_PUBLISH_DOCUMENT);
  IGlobalProgress* progress = m_holder->GetGlobalProgress();
  for (const std::u16string& face : m_dc->TakeFailedFaces()) {
    CString text = PdfString(IDS_FONT_NOT_OPENED);
    text.Replace(u"%s", face.c_str());
    if (progress) progress->AddMessage(text);
  }
}

void CPdfOut::AddPart(int code, UINT stepText) {
  CProgressStep step(m_holder->GetGlobalProgress(), PdfString(stepText));
  m_parts.push_back(code);
  std::vector<CString> paths;
  if (m_pdf) m_pdf->GetMetafilePaths(code, paths, nullptr);
  if (code == 0 && paths.empty()) return Fail(IDS_CANT_PUBLISH_DOCUMENT, PageNotRecorded(u"the cover page"));
  if (code == 0) paths.resize(1);
  CPdfObj*& first = m_firstPage[code];
  for (const CString& path : paths) {
    AddPage(path);
    if (m_failed) return;
    if (!first) first = m_dc->LastPage();
  }
}

void CPdfOut::AddCoverPage() { AddPart(0, IDS_ADDING_COVER); }
void CPdfOut::AddIndex() { AddPart(1, IDS_CREATING_INDEX); }
void CPdfOut::AddContents() { AddPart(2, IDS_ADDING_CONTENTS); }

void CPdfOut::AddSubchart(LONGLONG subChartId, const WCHAR* name, LONGLONG) {
  CString text = PdfString(IDS_ADDING_SUBCHART);
  text.Replace(u"%s", name ? name : u"");
  CProgressStep step(m_holder->GetGlobalProgress(), text);
  if (std::find(m_parts.begin(), m_parts.end(), 3) == m_parts.end()) m_parts.push_back(3);
  std::vector<CString> paths;
  if (m_pdf) m_pdf->GetMetafilePaths(3, paths, &subChartId);
  // A sub-chart without its page would be missing from the document unannounced.
  if (paths.empty()) return Fail(IDS_CANT_PUBLISH_DOCUMENT, PageNotRecorded(u"\"" + CString(name ? name : u"") + u"\""));
  AddPage(paths.front());
  if (!m_failed) m_subcharts.push_back({subChartId, m_dc->LastPage()});
}

void CPdfOut::BuildOutline() {
  COutlineDict* root = m_dc->GetOutlines();
  auto entry = [&](const CString& title, CPdfObj* page) {
    COutlineEntry* made = m_dc->Make<COutlineEntry>(PdfTextString(title));
    made->SetDest(page);
    root->Register(made);
    return made;
  };
  for (int code : m_parts) {
    CString title;
    if (code == 0) {
      m_holder->GetCoverPageText(title);
      title.Replace(u"\r\n", u" ");
      title.Replace(u"\r", u" ");
      title.Replace(u"\n", u" ");
    } else if (code == 1) {
      m_holder->GetIndexTitle(title);
    } else if (code == 2) {
      m_holder->GetContentsTitle(title);
    }
    if (code != 3) {
      root->AddTop(entry(title, m_firstPage[code]));
      continue;
    }
    std::vector<COutlineEntry*> parents;
    COutlineEntry* previous = nullptr;
    int previousLevel = 0;
    for (const auto& sub : m_subcharts) {
      CString name;
      m_holder->GetSubchartDisplayName(sub.id, name);
      const int level = (m_pdf ? m_pdf->GetSubchartLevel(sub.id) : -1) - 1;
      COutlineEntry* made = entry(name, sub.page);
      if (previous && level > previousLevel) parents.push_back(previous);
      for (int i = level; i < previousLevel && !parents.empty(); ++i) parents.pop_back();
      if (parents.empty())
        root->AddTop(made);
      else
        parents.back()->AddChild(made);
      previous = made;
      previousLevel = level;
    }
  }
  root->LinkEntries();
}

void CPdfOut::Release(bool complete) {
  // The publisher goes however this ends, also when a failure stops the run.
  std::unique_ptr<CPdfOut> self(this);
  // A cancelled run writes nothing and opens nothing: an older document stays as it was.
  IGlobalProgress* progress = m_holder ? m_holder->GetGlobalProgress() : nullptr;
  if (!complete || (progress && progress->IsCancelled())) return;
  if (m_dc && !m_failed) {
    if (m_outline) BuildOutline();
    bool written = false;
    int code = 0;
    if (m_dc->Sink()) {
      written = m_dc->FinishStream() && m_file.Commit();
      code = m_file.Error();
    } else {
      const std::string file = m_dc->SaveToBytes();
      const std::vector<uint8_t> bytes(file.begin(), file.end());
      written = !bytes.empty() && CAtomicFile::Write(ToUtf8(m_outputPath.GetString()), bytes);
      code = errno;
    }
    if (!written) {
      CString reason = PdfString(IDS_OUTPUT_NOT_WRITTEN);
      reason.Replace(u"%s", m_outputPath);
      reason.Replace(u"%r", FromUtf8(code ? std::strerror(code) : "no content"));
      return Fail(IDS_CANT_CREATE_OUTPUT, reason);
    }
  }
  if (!m_dc || m_failed) return;
  // A document made for the server goes there, whatever the job says of opening it.
  if (m_holder->IsUploadTarget()) {
    m_holder->AddTempFiles({m_outputPath});
    m_holder->AddUploadFiles({m_outputPath});
  } else if (!m_outputPath.IsEmpty() && m_holder->GetLaunchAfterPublish() && m_option != 0) {
    AfxOpenWithDesktop(m_outputPath);
  }
}
