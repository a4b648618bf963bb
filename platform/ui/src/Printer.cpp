#include "platform/ui/Printer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QPageSetupDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <cstdio>

#include "platform/AtomicFile.h"
#include "platform/gdi/PainterDevice.h"
#include "platform/ui/Wnd.h"

namespace {

constexpr char16_t kFilePrefix[] = u"FILE:";
constexpr char16_t kFilePrinter[] = u"PDF File";
// What a file job is drawn at; a queue draws at its own resolution.
constexpr int kFileResolution = 600;

QString ToQ(const CString& text) { return QString::fromUtf16(text.GetString(), text.GetLength()); }

CString FromQ(const QString& text) { return CString(reinterpret_cast<const WCHAR*>(text.utf16()), int(text.size())); }

CPrinterFactsScript* g_factsScript = nullptr;

CString StateText(QPrinter::PrinterState state) {
  switch (state) {
    case QPrinter::Idle: return u"Ready";
    case QPrinter::Active: return u"Printing";
    case QPrinter::Aborted: return u"Stopped";
    default: return u"Error";
  }
}

QPrinterInfo InfoOf(const CString& device) { return device.IsEmpty() ? QPrinterInfo() : QPrinterInfo::printerInfo(ToQ(device)); }

// The paper a device mode asks for: its code, else its custom size, else letter.
QPageSize PageSizeOf(const CDevMode& mode) {
  if (mode.PaperSize() > 0) {
    const QPageSize::PageSizeId id = QPageSize::id(mode.PaperSize());
    if (id != QPageSize::Custom) return QPageSize(id);
  }
  if (mode.PaperWidth() > 0 && mode.PaperLength() > 0)
    return QPageSize(QSizeF(mode.PaperWidth() / 10.0, mode.PaperLength() / 10.0), QPageSize::Millimeter);
  return QPageSize(QPageSize::Letter);
}

// Writes the page layout's paper and orientation back into the mode.
void TakeLayout(const QPageLayout& layout, CDevMode& mode) {
  mode.SetOrientation(layout.orientation() == QPageLayout::Landscape ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT);
  const QPageSize size = layout.pageSize();
  const int code = size.windowsId();
  mode.SetPaperSize(short(code));
  const QSizeF mm = size.size(QPageSize::Millimeter);
  mode.SetPaperWidth(short(mm.width() * 10 + 0.5));
  mode.SetPaperLength(short(mm.height() * 10 + 0.5));
  mode.SetFields(mode.Fields() | DM_ORIENTATION | DM_PAPERSIZE | DM_PAPERLENGTH | DM_PAPERWIDTH);
}

}  // namespace

CString AfxFileOutput(const CString& path) { return CString(kFilePrefix) + path; }

CString AfxOutputFile(const CString& output) {
  const CString prefix(kFilePrefix);
  if (output.GetLength() <= prefix.GetLength() || output.Left(prefix.GetLength()).CompareNoCase(prefix) != 0)
    return CString();
  return output.Mid(prefix.GetLength());
}

bool AfxIsFilePort(const CString& output) { return output.CompareNoCase(CString(kFilePrefix)) == 0; }

CDevNames AfxFilePrinter() {
  CDevNames names;
  names.driver = u"CUPS";
  names.device = kFilePrinter;
  names.output = kFilePrefix;
  return names;
}

std::vector<CString> AfxGetPrinterNames() {
  std::vector<CString> names;
  for (const QString& name : QPrinterInfo::availablePrinterNames()) names.push_back(FromQ(name));
  return names;
}

bool AfxPrinterExists(const CString& device) { return !InfoOf(device).isNull(); }

std::vector<CPrinterPaper> AfxGetPrinterPapers(const CString& device) {
  std::vector<CPrinterPaper> papers;
  const QPrinterInfo info = InfoOf(device);
  if (info.isNull()) return papers;
  for (const QPageSize& size : info.supportedPageSizes()) {
    const int code = size.windowsId();
    papers.push_back({WORD(code > 0 ? code : 0), FromQ(size.name()).Left(kPaperNameChars - 1)});
  }
  return papers;
}

CDevMode AfxDefaultDevMode(const CString& device) {
  CDevMode mode(device);
  const QPrinterInfo info = InfoOf(device);
  const QPageSize size = info.isNull() ? QPageSize(QPageSize::Letter) : info.defaultPageSize();
  TakeLayout(QPageLayout(size.isValid() ? size : QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF()), mode);
  return mode;
}

CPrinterFactsScript::CPrinterFactsScript(Facts facts) : m_facts(std::move(facts)), m_outer(g_factsScript) {
  g_factsScript = this;
}

CPrinterFactsScript::~CPrinterFactsScript() { g_factsScript = m_outer; }

CPrinterFacts AfxGetPrinterFacts(const CString& device) {
  if (g_factsScript) return g_factsScript->m_facts(device);
  const QPrinterInfo info = InfoOf(device);
  if (info.isNull()) return {};
  return {StateText(info.state()), FromQ(info.makeAndModel()), FromQ(info.location()), FromQ(info.description())};
}

bool AfxShowPrinterProperties(CWnd* parent, const CString& device, CDevMode& mode) {
  if (!AfxPrinterExists(device)) return false;
  QPrinter printer(QPrinter::HighResolution);
  printer.setPrinterName(ToQ(device));
  printer.setPageSize(PageSizeOf(mode));
  printer.setPageOrientation(mode.Orientation() == DMORIENT_LANDSCAPE ? QPageLayout::Landscape : QPageLayout::Portrait);
  QPageSetupDialog dialog(&printer, parent ? parent->GetSafeHwnd() : nullptr);
  if (dialog.exec() != QDialog::Accepted) return false;
  TakeLayout(printer.pageLayout(), mode);
  return true;
}

CPrinterDC::CPrinterDC(const CDevNames& names, const CDevMode& mode)
    : CDC(nullptr, true), m_printer(std::make_unique<QPrinter>(QPrinter::HighResolution)) {
  const CString file = AfxOutputFile(names.output);
  m_file = !file.IsEmpty() || AfxIsFilePort(names.output);
  if (m_file) {
    m_target = ToUtf8(std::u16string_view(file.GetString(), size_t(file.GetLength())));
    m_printer->setOutputFormat(QPrinter::PdfFormat);
    m_printer->setResolution(kFileResolution);
    m_valid = true;
  } else {
    m_valid = AfxPrinterExists(names.device);
    if (m_valid) m_printer->setPrinterName(ToQ(names.device));
  }
  applyMode(mode);
}

CPrinterDC::~CPrinterDC() {
  if (m_inDoc) AbortDoc();
}

void CPrinterDC::applyMode(const CDevMode& mode) {
  m_printer->setPageSize(PageSizeOf(mode));
  m_printer->setPageOrientation(mode.Orientation() == DMORIENT_LANDSCAPE ? QPageLayout::Landscape
                                                                          : QPageLayout::Portrait);
  // A file has no unprintable border; a queue keeps its own.
  const QPageLayout layout = m_printer->pageLayout();
  m_printer->setPageMargins(m_target.empty() ? QMarginsF() : layout.minimumMargins(), layout.units());
  // A running job keeps the copies it started with.
  if (m_inDoc) return;
  m_printer->setCopyCount(std::max<short>(1, mode.Copies()));
  m_printer->setCollateCopies(mode.Collate() != 0);
}

int CPrinterDC::GetDeviceCaps(int index) const {
  const int dpi = m_printer->resolution();
  const QPageLayout layout = m_printer->pageLayout();
  const QRect full = layout.fullRectPixels(dpi), paint = layout.paintRectPixels(dpi);
  switch (index) {
    case LOGPIXELSX: case LOGPIXELSY: return dpi;
    case HORZRES: return paint.width();
    case VERTRES: return paint.height();
    case PHYSICALWIDTH: return full.width();
    case PHYSICALHEIGHT: return full.height();
    case PHYSICALOFFSETX: return paint.left();
    case PHYSICALOFFSETY: return paint.top();
    case HORZSIZE: return int(paint.width() * 25.4 / dpi + 0.5);
    case VERTSIZE: return int(paint.height() * 25.4 / dpi + 0.5);
    case TECHNOLOGY: return DT_RASPRINTER;
    default: return CDC::GetDeviceCaps(index);
  }
}

bool CPrinterDC::ResetDC(const CDevMode& mode) {
  if (m_inPage) return false;
  applyMode(mode);
  return true;
}

int CPrinterDC::StartDoc(const DOCINFO* info) {
  if (!m_valid || m_inDoc) return SP_ERROR;
  if (info && info->lpszOutput && *info->lpszOutput) {
    const std::u16string_view output(info->lpszOutput);
    m_target = ToUtf8(output);
    m_printer->setOutputFormat(QPrinter::PdfFormat);
  }
  if (info && info->lpszDocName) m_printer->setDocName(QString::fromUtf16(info->lpszDocName));
  // The bare file port prints nowhere until it is given a file.
  if (m_file && m_target.empty()) return SP_ERROR;
  if (!m_target.empty()) {
    std::string pattern = CAtomicFile::FolderOf(m_target) + "/.print-XXXXXX";
    const int fd = mkstemp(pattern.data());
    if (fd < 0) return SP_ERROR;
    ::close(fd);
    m_temporary = pattern;
    m_printer->setOutputFileName(QString::fromStdString(m_temporary));
  }
  m_device = std::make_unique<CPainterDevice>(m_printer.get(), m_printer->resolution(), m_printer->resolution(), true);
  if (!m_printer->paintingActive()) {
    m_device.reset();
    discardFile();
    return SP_ERROR;
  }
  UseDevice(m_device.get());
  m_inDoc = true;
  m_pagesEnded = 0;
  return 1;
}

int CPrinterDC::StartPage() {
  if (!m_inDoc || m_inPage) return SP_ERROR;
  if (m_pagesEnded > 0 && !m_printer->newPage()) return SP_ERROR;
  m_inPage = true;
  return 1;
}

int CPrinterDC::EndPage() {
  if (!m_inPage) return SP_ERROR;
  m_inPage = false;
  ++m_pagesEnded;
  return m_printer->printerState() == QPrinter::Error ? SP_ERROR : 1;
}

int CPrinterDC::EndDoc() {
  if (!m_inDoc) return SP_ERROR;
  m_inDoc = m_inPage = false;
  UseDevice(nullptr);
  m_device.reset();  // ends the painter: the job is sent, or the file written
  if (m_printer->printerState() == QPrinter::Error) {
    discardFile();
    return SP_ERROR;
  }
  if (m_temporary.empty()) return 1;
  const int fd = ::open(m_temporary.c_str(), O_RDONLY);
  const bool synced = fd >= 0 && ::fsync(fd) == 0;
  if (fd >= 0) ::close(fd);
  ::chmod(m_temporary.c_str(), CAtomicFile::ModeFor(m_target));
  if (!synced || std::rename(m_temporary.c_str(), m_target.c_str()) != 0) {
    discardFile();
    return SP_ERROR;
  }
  m_temporary.clear();
  CAtomicFile::SyncFolder(CAtomicFile::FolderOf(m_target));
  return 1;
}

int CPrinterDC::AbortDoc() {
  if (!m_inDoc) return SP_ERROR;
  m_inDoc = m_inPage = false;
  // A queue's job is dropped before it is sent; a file's pages are thrown away.
  if (m_temporary.empty()) m_printer->abort();
  UseDevice(nullptr);
  m_device.reset();
  discardFile();
  return 1;
}

void CPrinterDC::discardFile() {
  if (!m_temporary.empty()) ::unlink(m_temporary.c_str());
  m_temporary.clear();
}
