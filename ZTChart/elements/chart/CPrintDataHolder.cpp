#include "ZTChart/elements/chart/IPrintDataHolder.h"

#include "platform/ui/WinApp.h"

namespace {

// The lookup happens at most once, even when it finds no printer.
bool g_defaultPrinterLooked = false;

}  // namespace

IPrintDataHolder* IPrintDataHolder::OfApp() { return dynamic_cast<IPrintDataHolder*>(AfxGetApp()); }

void CPrintDataHolder::initInstance(CWinApp* app) { m_pApp = app ? app : AfxGetApp(); }

void CPrintDataHolder::ensurePrinter() {
  if (!m_pApp || g_defaultPrinterLooked || m_pApp->m_hDevNames) return;
  g_defaultPrinterLooked = true;
  m_pApp->UpdatePrinterSelection(TRUE);
}

void CPrintDataHolder::GetPrintData(HGLOBAL* devMode, HGLOBAL* devNames) {
  ensurePrinter();
  if (devMode) *devMode = m_pApp ? m_pApp->m_hDevMode : nullptr;
  if (devNames) *devNames = m_pApp ? m_pApp->m_hDevNames : nullptr;
}

void CPrintDataHolder::SetPrintData(HGLOBAL devMode, HGLOBAL devNames) {
  if (!m_pApp) return;
  if (devMode && devMode != m_pApp->m_hDevMode) {
    GlobalFree(m_pApp->m_hDevMode);
    m_pApp->m_hDevMode = devMode;
  }
  if (devNames && devNames != m_pApp->m_hDevNames) {
    GlobalFree(m_pApp->m_hDevNames);
    m_pApp->m_hDevNames = devNames;
  }
}

bool CPrintDataHolder::IsPrinterInstalled() {
  ensurePrinter();
  return m_pApp && m_pApp->m_hDevNames;
}
