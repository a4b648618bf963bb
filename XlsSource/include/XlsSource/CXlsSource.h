#pragma once
// The workbook source: reads worksheets of the run's workbook through our own bounded reader and
// builds the chosen one into the import manager's project. The last build's choice is cached, so
// that going back in the wizard and forward again rebuilds only when the choice changed.
#include <cstdint>
#include <string>

#include "XlsSource/IExcelSheetDataReciever.h"
#include "platform/CString.h"
#include "platform/Types.h"
#include "vlx/XPtr.h"

class CImportManager;
class XChScenario;
class XLocaleInfo;

class CXlsSource {
public:
  explicit CXlsSource(CImportManager* manager);
  virtual ~CXlsSource() = default;
  CXlsSource(const CXlsSource&) = delete;
  CXlsSource& operator=(const CXlsSource&) = delete;

  // With `build` false only tells whether the choice changed; else builds when it did.
  bool BuildRecords(bool build, IKeepalive* keepalive);
  // The listed sheets (0-based; all when none) to the receiver, as values or as displayed texts.
  // Answers the last BeginSheet answer, false when none was begun.
  bool ReadSheets(IExcelSheetDataReciever* receiver, const int32_t* sheets, int32_t count, bool displayed);
  XPtr<XChScenario> ClearProjectData();
  void ApplyHeaderRow();
  CImportManager* GetManager() const { return m_manager; }

private:
  void CantOpen(IExcelSheetDataReciever* receiver);

  CImportManager* m_manager;
  LONG m_sheet = -1;
  LONG m_setup = 0;   // parameter 1013
  LONG m_header = 0;  // parameter 1014
  bool m_recognition = false;
  bool m_rebuild = true;
};

// White space and no-break spaces become spaces, and the ends are trimmed.
void CleanCellText(std::u16string& text);
