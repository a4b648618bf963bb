#pragma once
// The publish wizard's preview of PowerPoint output: a presentation of our own with a text slide
// and a title slide, in the chosen template's design, and the job's first published sub-chart
// built as a slide by the real slide builder. Slides are drawn from the presentation model: the
// background, the texts, and the pictures' metafiles played onto the wizard's device context.
#include <memory>

#include "model/Presentation.h"
#include "SlidesOut/TemplatePackage.h"
#include "vlx/IZTPreviewInterface.h"

class CPptTemplatePreview final : public IZTPreviewInterface {
public:
  CPptTemplatePreview();
  void Release() override;
  bool SetTemplate(const WCHAR* path) override;
  void DrawTemplate(CDC* dc, const RECT& rect) override;
  void DrawTitleSlide(CDC* dc, const RECT& rect, const WCHAR* title, bool landscape) override;
  void DrawPublishPreview(CDC* dc, const RECT& rect, CDataInterfaceHolder* holder) override;

  bool IsTemplateApplied() const { return m_applied; }
  const slides::CPresentation& Presentation() const { return *m_presentation; }

private:
  ~CPptTemplatePreview();
  void BuildPreviewPresentation();
  void SetOrientation(bool landscape);
  void DrawSlide(CDC* dc, const RECT& rect, const slides::CSlide* slide);

  std::unique_ptr<slides::CPresentation> m_presentation;
  std::unique_ptr<slides::CTemplatePackage> m_design;
  slides::CSlide* m_titleSlide = nullptr;
  slides::CSlide* m_textSlide = nullptr;
  bool m_applied = false;
};
