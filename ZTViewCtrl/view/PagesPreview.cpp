#include "view/PagesPreview.h"

#include "platform/ui/Frame.h"
#include "platform/ui/MessageBox.h"
#include "view/PrintPreview.h"

CPagesPreview::CPagesPreview() = default;

// The frame may be gone already: the windows go without touching it.
CPagesPreview::~CPagesPreview() = default;

bool CPagesPreview::Open(CWnd* frame, IPreviewPages* pages) {
  if (m_preview) return true;
  auto preview = std::make_unique<CZTPrintPreview>();
  preview->AllowPageSetup(false);
  auto bar = std::make_unique<CZTPreviewDialogBar>();
  CZTPrintPreview* shown = preview.get();
  if (!OpenPreviewWindow(frame, *preview, *bar, [shown, pages] { return shown->SetPrintPages(pages); }, m_frameTitle)) {
    AfxMessageBox(IDP_COMMAND_FAILURE, MB_OK | MB_ICONEXCLAMATION);
    return false;
  }
  if (auto* main = dynamic_cast<CFrameWnd*>(frame)) {
    m_activeView = main->GetActiveView();
    main->OnSetPreviewMode(TRUE);
  }
  m_bar = std::move(bar);
  m_preview = std::move(preview);
  m_frame = frame;
  return true;
}

void CPagesPreview::Close() {
  if (!m_preview) return;
  CWnd* frame = m_frame;
  m_preview->SetDialogBar(nullptr);
  m_preview->DestroyWindow();
  m_preview.reset();
  if (m_bar) m_bar->DestroyWindow();
  m_bar.reset();
  if (frame) {
    frame->SetWindowText(m_frameTitle);
    if (auto* main = dynamic_cast<CFrameWnd*>(frame)) {
      main->OnSetPreviewMode(FALSE);
      if (m_activeView && m_activeView->GetSafeHwnd()) {
        main->SetActiveView(m_activeView);
        m_activeView->SetFocus();
      }
      main->RecalcLayout();
    }
    frame->SendMessage(WM_SETMESSAGESTRING, AFX_IDS_IDLEMESSAGE, 0);
  }
  m_activeView = nullptr;
  m_frame = nullptr;
}
