#pragma once
// The application's printer, as the libraries reach it: the application object of a program that
// prints derives from its framework application class and from CPrintDataHolder, and the
// libraries find it by a run-time cast of the current application.
#include "ZTChart/ZTChartApi.h"
#include "platform/GlobalMemory.h"

class CWinApp;

class ZTCHART_API IPrintDataHolder {
public:
  virtual ~IPrintDataHolder() = default;
  // The application's device mode and device names (either pointer may be null); they stay the
  // application's.
  virtual void GetPrintData(HGLOBAL* devMode, HGLOBAL* devNames) = 0;
  // Each non-null block replaces the application's block of its kind, which is freed.
  virtual void SetPrintData(HGLOBAL devMode, HGLOBAL devNames) = 0;
  virtual bool IsPrinterInstalled() = 0;

  // The current application's holder; null when it has none.
  static IPrintDataHolder* OfApp();
};

class ZTCHART_API CPrintDataHolder : public IPrintDataHolder {
public:
  CPrintDataHolder() = default;
  // Binds to the application (the current one when null); unbinds at exit.
  void initInstance(CWinApp* app);
  void exitInstance() { m_pApp = nullptr; }

  void GetPrintData(HGLOBAL* devMode, HGLOBAL* devNames) override;
  void SetPrintData(HGLOBAL devMode, HGLOBAL devNames) override;
  bool IsPrinterInstalled() override;

private:
  // Looks the default printer up once per process, while the application has none.
  void ensurePrinter();

  CWinApp* m_pApp = nullptr;
};
