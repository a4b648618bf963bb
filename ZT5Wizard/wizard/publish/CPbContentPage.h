#pragma once
// The book's contents tab: whether the book has a table of contents and its font, drawn as it will
// print.
#include "ZT5Wizard/ZT5WizardApi.h"
#include "wizard/publish/CPbDivisionTab.h"
#include "wizard/publish/CPrintElementPreview.h"

class CZTContent;

class ZT5WIZARD_API CPbContentPage : public CPbDivisionTab {
public:
  static constexpr UINT IDD = 4270;
  enum : int { IDC_SETTINGS = 4454, IDC_FONT = 4299, IDC_PREVIEW = 4455 };

  CPbContentPage(CPublishManager* manager, CPbDivChartPg* division);

  BOOL OnSetActive() override;
  CPrintElementPreview& GetPreview() { return m_preview; }

protected:
  BOOL OnInitDialog() override;
  void EnableControls(bool included) override;
  void OnFont();
  DECLARE_MESSAGE_MAP()

private:
  void Relayout();
  CPrintElementPreview m_preview;
  CZTContent* m_element = nullptr;
};
