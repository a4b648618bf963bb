#pragma once
// The keep-alive of one workbook build: the progress window with Cancel over the main window.
#include "XlsSource/IExcelSheetDataReciever.h"

class IImportProgress;

class CActionKeepalive : public IKeepalive {
public:
  CActionKeepalive() = default;
  CActionKeepalive(const CActionKeepalive&) = delete;
  CActionKeepalive& operator=(const CActionKeepalive&) = delete;
  ~CActionKeepalive() override { Stop(); }

  void Start(int32_t steps) override;
  bool KeepAlive() override;
  void Stop() override;

  bool IsAborted() const { return m_aborted; }

private:
  IImportProgress* m_progress = nullptr;
  bool m_aborted = false;
};
