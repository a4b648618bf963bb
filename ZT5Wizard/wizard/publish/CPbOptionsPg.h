#pragma once
// The first page of every publish wizard: the target's options as a tree of check boxes and
// choice groups, with each option's help beside it. The tree is written to the job's
// parameters when the page is left.
#include "ZT5Wizard/CXWizardPage.h"
#include "ZT5Wizard/ZT5WizardApi.h"
#include "wizard/publish/CHtmlWnd.h"
#include "wizard/publish/COptionsWizardImage.h"
#include "wizard/publish/CSubChartTree.h"

class CPageSettings;

class CPublishManager;
struct PublishOption;

class ZT5WIZARD_API CPbOptionsPg : public CXWizardPage {
public:
  static constexpr UINT IDD = 4151;
  enum : int {
    IDC_PICTURE = 4243,
    IDC_OPTIONS = 4242,
    IDC_PROMPT = 4244,
    IDC_HELP_PANE = 4245,
    IDC_PAGE_SETUP = 4419,
    IDC_PRINTER = 4420,
  };

  explicit CPbOptionsPg(CPublishManager* manager);

  BOOL OnSetActive() override;
  bool SaveData(bool forward) override;
  CSubChartTree& GetTree() { return m_tree; }
  CHtmlWnd& GetHelpPane() { return m_help; }

protected:
  BOOL OnInitDialog() override;
  void OnTreeSelChanged(NMHDR* header, LRESULT* result);
  LRESULT OnOptionChanged(WPARAM, LPARAM item);
  void OnPageSetup();
  void OnPrinter();
  DECLARE_MESSAGE_MAP()

private:
  void FillTree();
  // The tree as the job's parameters say.
  void ReadTree();
  void WriteTree();
  void CopyLayoutToSubcharts();
  // A protected viewer file goes on only once its security step has a mode.
  void EnableSteps(bool protectedFile);
  // The job's orientation, and a wall chart's actual size, from the page set-up.
  void TakeLayout(const CPageSettings& page, bool wall);
  static const PublishOption* OptionOf(const CSubChartTree& tree, HTREEITEM item);
  void ShowHelp(const WCHAR* topic);

  CPublishManager* m_publish;
  CSubChartTree m_tree;
  CHtmlWnd m_help;
  COptionsWizardImage m_picture;
};
