#pragma once
// A tab of the divide-chart page that decides one of the book's extra pages: whether the job has
// it and how it looks. Each tab works on the job as the other tabs left it, and stores each
// change at once.
#include <functional>

#include "PubKit/CPubDocStructure.h"
#include "import/manager/CPidManager.h"
#include "platform/ui/PropertySheet.h"

class CPbDivChartPg;
class CPublishManager;
class CTextStyle;
class CWnd;

// The font sheet over the job's font of that parameter; each OK or Apply stores the font and
// calls `changed`.
void EditJobFont(CPubDocStructure& job, LONG pid, CWnd* parent, const std::function<void(const CTextStyle&)>& changed);

class CPbDivisionTab : public CPropertyPage {
public:
  static constexpr int IDC_INCLUDE = 4326;

  CPbDivisionTab(const DLGTEMPLATE& dialog, CPublishManager* manager, CPbDivChartPg* division, EItemType item,
                 UINT instruction, int fontButton);

  BOOL OnSetActive() override;
  bool IsIncluded() const;
  // "&Font..." is there while the page is included and no PowerPoint template gives the fonts.
  void EnableFont();

protected:
  BOOL OnInitDialog() override;
  void OnInclude();
  // The tab's controls follow its include box.
  virtual void EnableControls(bool included) = 0;
  // The publishing data sees the job's changes.
  void Recompute();
  // The font sheet over the job's font of that parameter; each OK or Apply stores the font and
  // calls `changed`.
  void EditFont(LONG pid, const std::function<void(const CTextStyle&)>& changed);
  DECLARE_MESSAGE_MAP()

  CPublishManager* m_publish;
  CPbDivChartPg* m_division;
  CPidManager m_pids;
  CPubDocStructure m_job;

private:
  EItemType m_item;
  UINT m_instruction;
  int m_fontButton;
};
