#pragma once
// The book's index tab: whether the book ends with an index, the field it lists people by, the
// field it sorts them by and in which direction, its columns, the deepest level it lists and
// the order its columns fill in, with the index page drawn as it will print.
#include "PubKit/CChartIndex.h"
#include "ZT5Wizard/ZT5WizardApi.h"
#include "wizard/publish/CPbDivisionTab.h"
#include "wizard/publish/CPrintElementPreview.h"

class CZTIndex;

class ZT5WIZARD_API CPbChartIndex : public CPbDivisionTab {
public:
  static constexpr UINT IDD = 4260;
  enum : int {
    IDC_SETTINGS = 4452,
    IDC_FIELD_LABEL = 4262,
    IDC_FIELD = 4263,
    IDC_SORT_LABEL = 4268,
    IDC_SORT = 4269,
    IDC_ASCENDING = 4506,
    IDC_DESCENDING = 4502,
    IDC_COLUMNS_LABEL = 4266,
    IDC_COLUMNS = 4283,
    IDC_COLUMNS_SPIN = 4049,
    IDC_LEVELS_LABEL = 4265,
    IDC_LEVELS = 4264,
    IDC_FONT = 4267,
    IDC_ORDER = 4805,
    IDC_DOWN_OVER = 12622,
    IDC_OVER_DOWN = 12623,
    IDC_ORDER_PICTURE = 12624,
    IDC_PREVIEW = 4093,
  };

  CPbChartIndex(CPublishManager* manager, CPbDivChartPg* division);

  BOOL OnSetActive() override;
  CPrintElementPreview& GetPreview() { return m_preview; }

protected:
  BOOL OnInitDialog() override;
  void EnableControls(bool included) override;
  void OnFieldChanged();
  void OnSortChanged();
  void OnLevelChanged();
  void OnAscending();
  void OnDescending();
  void OnColumnsSpin(NMHDR* header, LRESULT* result);
  void OnOrder();
  void OnFont();
  DECLARE_MESSAGE_MAP()

private:
  void FillLevels();
  void ShowSortDirection();
  void ShowColumns(LONG columns);
  // Sorting again by the chosen field reverses the order.
  void SortAgain();
  LONG SelectedData(int combo) const;
  void SelectData(int combo, LONG data);
  // The index to the store, and the page drawn again.
  void StoreIndex();
  void Relayout();

  CChartIndex m_index;
  CPrintElementPreview m_preview;
  CZTIndex* m_element = nullptr;
  LONG m_columns = 2;
};
