#pragma once
// The text document of a rich edit window: freezing its display and suspending its undo, and the
// modal state of the window. The rich edit controls of the chart library read and write RTF with
// the library's own reader and writer, registered when the first control is made.
#include <QTextDocument>

#include "ZTChart/ZTChartApi.h"
#include "platform/ui/RichEditCtrl.h"

// Makes the library's RTF reader and writer the rich edit controls' codec (once per process).
ZTCHART_API void RegisterRichEditCodec();

template <class Base>
class CXRichTextDocumentBase : public Base {
public:
  // False when the window does not exist.
  bool InitTextDocument() {
    m_pTextDocument = Base::GetSafeHwnd() ? &Base::Document() : nullptr;
    return m_pTextDocument != nullptr;
  }
  void ReleaseTextDocument() { m_pTextDocument = nullptr; }
  void LockUpdate() {
    if (m_pTextDocument) Base::Freeze(true);
  }
  void UnlockUpdate() {
    if (m_pTextDocument) Base::Freeze(false);
  }
  void StopUndo() {
    if (m_pTextDocument) Base::SuspendUndo(true);
  }
  void ResumeUndo() {
    if (m_pTextDocument) Base::SuspendUndo(false);
  }
  void BeginModalState() { Base::EnableWindow(FALSE); }
  void EndModalState() { Base::EnableWindow(TRUE); }

protected:
  QTextDocument* m_pTextDocument = nullptr;
};
