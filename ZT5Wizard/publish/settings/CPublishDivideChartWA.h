#pragma once
// The step of a book job that divides the chart into its pages: the page titles, the fonts of
// the cover, contents, index, sub-chart titles and counts, which sub-charts are published and
// the entries of the index. A new job gets its default titles and fonts here. Its page and tabs
// list the project's elements through it and include or exclude them in the job.
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "PubKit/CChartIndex.h"
#include "PubKit/CContentIterator.h"
#include "PubKit/CPubDocStructure.h"
#include "ZT5Wizard/CWizardAction.h"
#include "ZT5Wizard/ZT5WizardApi.h"
#include "ZTChart/elements/chart/CDataInterfaceHolder.h"
#include "import/manager/CPidManager.h"

class CPublishManager;
class CZTContent;
class CZTIndex;
class XIterator;

class ZT5WIZARD_API CPublishDivideChartWA : public CWizardAction {
public:
  explicit CPublishDivideChartWA(CPublishManager* manager);

  bool Load() override;
  bool Save() override;
  // False when no sub-chart is left to publish.
  bool Execute() override;
  bool IsActive() override;
  CXWizardPage* CreatePage() override;

  // An element as the page lists it: its 64-bit id and its name.
  struct ListedElement {
    LONGLONG id;
    CString name;
  };
  // Every sub-chart of the project, under the name the job publishes it with.
  std::vector<ListedElement> GetSubcharts();
  // The project's field definitions, by their ids.
  std::vector<ListedElement> GetFieldDefinitions();
  // The project's profiles; which elements each one's tab and part lists hold is kept for
  // IncludeElement.
  std::vector<ListedElement> GetProfiles();
  std::vector<ListedElement> GetDirectories();
  std::vector<ListedElement> GetReports();
  // The field a job counts by when it names none.
  LONG getPrimaryFieldId();
  // "Search Panel", when the project has a search object.
  std::optional<ListedElement> GetSearchItem();
  // Preview pages of the job's contents and index.
  std::unique_ptr<CZTContent> CreateContentPreview() const;
  std::unique_ptr<CZTIndex> CreateIndexPreview() const;
  // The PowerPoint publisher, which draws the template previews; empty when there is none.
  static CString GetPowerPointLibrary();
  int GetTargetKind() const;
  bool IsLandscape() const { return m_job.IsLandscape(); }
  // Includes or excludes the element in the job. Every listed profile whose lists hold it is
  // excluded as well; those profiles come back, for the page to uncheck.
  std::vector<LONGLONG> IncludeElement(LONGLONG id, bool include);

private:
  void SetMissingTitles();
  void SetMissingFonts();
  CString CoverTitle();
  void NoteProfileParts(vlx::XObj* profile);

  CPublishManager* m_publish;
  CPidManager m_pids;
  CContentIterator m_contents;
  CPubDocStructure m_job;
  CChartIndex m_index;
  CDataInterfaceHolder m_holder;
  // By profile: the elements of its tab list and of its part list.
  std::map<LONGLONG, std::set<LONGLONG>> m_profileTabs;
  std::map<LONGLONG, std::set<LONGLONG>> m_profileParts;
};
