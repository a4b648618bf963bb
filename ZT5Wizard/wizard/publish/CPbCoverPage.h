#pragma once
// The book's cover tab: whether the book starts with a cover, and the cover's text, written with
// fields such as today's date or the author that show their values, beside the cover drawn as it
// will print.
#include "ZT5Wizard/ZT5WizardApi.h"
#include "ZTChart/text/TagRichEdit.h"
#include "vlx/XChart.h"
#include "vlx/XPtr.h"
#include "wizard/publish/CPbDivisionTab.h"
#include "wizard/publish/CStaticPreview.h"

class ZT5WIZARD_API CPbCoverPage : public CPbDivisionTab {
public:
  static constexpr UINT IDD = 4261;
  enum : int {
    IDC_SETTINGS = 4453,
    IDC_PREVIEW = 4293,
    IDC_TEXT_LABEL = 4323,
    IDC_TEXT = 4283,
    IDC_AUTOTEXT = 4789,
    IDC_FONT = 4286,
  };
  // The AutoText menu's commands, "Current T&ime" to "Pat&h".
  static constexpr UINT ID_FIRST_AUTOTEXT = 32759, ID_LAST_AUTOTEXT = 32768;

  CPbCoverPage(CPublishManager* manager, CPbDivChartPg* division);

  BOOL OnSetActive() override;
  // The cover text into the job, its fields as fields, when the cover is included.
  void StoreText();
  // Inserts the field of the menu command at the caret; the first one of the page goes on a
  // new line at the end of the text.
  void InsertAutoText(UINT command);
  CTagRichEdit& GetText() { return m_text; }
  CStaticPreview& GetPreview() { return m_preview; }

protected:
  BOOL OnInitDialog() override;
  void EnableControls(bool included) override;
  void OnTextChanged();
  void OnAutoText();
  void OnFont();
  DECLARE_MESSAGE_MAP()

private:
  void ShowPreviewText();

  XPtr<XChSubChart> m_subChart;
  CTagRichEdit m_text;
  CStaticPreview m_preview;
  bool m_lineBreakAdded = false;
};
