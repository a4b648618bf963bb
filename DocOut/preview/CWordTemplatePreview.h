#pragma once
// The publish wizard's preview of Word output: the job's first published sub-chart laid out on a
// page by the Word publisher and drawn from its model, with a drop shadow. Word documents have no
// design template here, so the template and title previews draw nothing.
#include <memory>

#include "CDocOut.h"
#include "vlx/IZTPreviewInterface.h"

class CWordTemplatePreview final : public IZTPreviewInterface {
public:
  CWordTemplatePreview() = default;
  void Release() override { delete this; }
  bool SetTemplate(const WCHAR*) override { return false; }
  void DrawTemplate(CDC*, const RECT&) override {}
  void DrawTitleSlide(CDC*, const RECT&, const WCHAR*, bool) override {}
  void DrawPublishPreview(CDC* dc, const RECT& rect, CDataInterfaceHolder* holder) override;

  static constexpr COLORREF kShadow = 0x404040;

private:
  ~CWordTemplatePreview() = default;
  // The sub-chart's title in the title font, at the top of the page's body.
  static void DrawTitle(CDC* dc, const RECT& drawn, const CDocOut& publisher, const CString& title);

  std::unique_ptr<CDocOut> m_publisher;  // made on the first preview, kept for the later ones
};
