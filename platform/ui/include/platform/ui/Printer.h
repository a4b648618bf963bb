#pragma once
// Printers over CUPS through Qt's printing: the queues' papers and default settings, the
// printer's properties dialog on a device mode, and the printer device context with its print
// job. A device name is a CUPS queue; the output "FILE:<path>" prints into a PDF file instead.
#include <functional>
#include <memory>
#include <vector>

#include "platform/CString.h"
#include "platform/gdi/CDC.h"
#include "platform/ui/PrinterRecords.h"

class CPainterDevice;
class CWnd;
class QPrinter;

constexpr WORD DC_PAPERS = 2, DC_PAPERNAMES = 16;
constexpr int SP_ERROR = -1;
// The length of a paper name in the printer's list, its zero included.
constexpr int kPaperNameChars = 64;

struct CPrinterPaper {
  WORD code;  // a DMPAPER code; drivers' own papers from 256 on
  CString name;
};

// The output text that names a PDF file.
CString AfxFileOutput(const CString& path);
// The file an output names; empty when it names none.
CString AfxOutputFile(const CString& output);
// Whether the output is the bare file port, whose file the job is given when it starts.
bool AfxIsFilePort(const CString& output);
// The printer a computer without queues still has: PDF files on the bare file port.
CDevNames AfxFilePrinter();
// The queues CUPS has, in its order.
std::vector<CString> AfxGetPrinterNames();
// Whether CUPS has the queue.
bool AfxPrinterExists(const CString& device);
// The queue's papers in its order; empty for an unknown queue.
std::vector<CPrinterPaper> AfxGetPrinterPapers(const CString& device);
// The queue's own defaults: its default paper and orientation, one copy.
CDevMode AfxDefaultDevMode(const CString& device);
// What CUPS tells of a queue, as a print dialog shows it under the printer's name.
struct CPrinterFacts {
  CString status;    // "Ready", "Printing", "Stopped" or "Error"
  CString type;      // make and model
  CString location;
  CString comment;   // the queue's description
};
// All empty for a queue that CUPS does not have.
CPrinterFacts AfxGetPrinterFacts(const CString& device);

// Answers AfxGetPrinterFacts with `facts` while it lives (the innermost script answers).
class CPrinterFactsScript {
public:
  using Facts = std::function<CPrinterFacts(const CString& device)>;
  explicit CPrinterFactsScript(Facts facts);
  ~CPrinterFactsScript();
  CPrinterFactsScript(const CPrinterFactsScript&) = delete;
  CPrinterFactsScript& operator=(const CPrinterFactsScript&) = delete;

private:
  Facts m_facts;
  CPrinterFactsScript* m_outer;
  friend CPrinterFacts AfxGetPrinterFacts(const CString&);
};

// Shows the queue's page settings on the device mode; true, with the mode changed, when the
// user confirmed.
bool AfxShowPrinterProperties(CWnd* parent, const CString& device, CDevMode& mode);

struct DOCINFO {
  int cbSize = sizeof(DOCINFO);
  LPCWSTR lpszDocName = nullptr;
  LPCWSTR lpszOutput = nullptr;  // a file to print into instead of the queue
  LPCWSTR lpszDatatype = nullptr;
  DWORD fwType = 0;
};

// A printer's device context. Before the job starts it answers the printer's geometry (its
// resolution, the sheet and the printable area); between StartDoc and EndDoc it draws the pages.
// A file job is written beside its target and renamed over it when the document ends, so a
// cancelled or failed job leaves the previous file as it was.
class CPrinterDC : public CDC {
public:
  CPrinterDC(const CDevNames& names, const CDevMode& mode);
  ~CPrinterDC() override;
  CPrinterDC(const CPrinterDC&) = delete;
  CPrinterDC& operator=(const CPrinterDC&) = delete;

  // False for a queue that CUPS does not have.
  bool IsValid() const { return m_valid; }
  // The printer's resolution, sheet, printable area and its offsets (PHYSICAL*, HORZRES, ...),
  // known before the job starts; the rest as every context answers.
  int GetDeviceCaps(int index) const;
  // Takes another device mode (paper, orientation, copies) from the next page on.
  bool ResetDC(const CDevMode& mode);
  // A positive job number, or SP_ERROR.
  int StartDoc(const DOCINFO* info);
  int StartPage();
  int EndPage();
  int EndDoc();
  int AbortDoc();
  // The pages ended so far in this job.
  int PagesPrinted() const { return m_pagesEnded; }

private:
  void applyMode(const CDevMode& mode);
  void discardFile();

  std::unique_ptr<QPrinter> m_printer;
  std::unique_ptr<CPainterDevice> m_device;
  bool m_valid = false;
  bool m_file = false;  // a PDF file, not a queue
  bool m_inDoc = false;
  bool m_inPage = false;
  int m_pagesEnded = 0;
  std::string m_target;  // the file a file job ends in
  std::string m_temporary;
};
