#pragma once
// The keep-alive of one workbook build: the progress window with Cancel over the main window.
#include "XlsSource/IExcelSheetDataReciever.h"
#include "ZT5Wizard/IImportProgress.h"

class CActionKeepalive : public IKeepalive {
public:
  void Start(int32_t steps) override;
  bool KeepAlive() override;
  void Stop() override { m_progress.reset(); }

  bool IsAborted() const { return m_aborted; }

private:
  ImportProgressPtr m_progress;
  bool m_aborted = false;
};
