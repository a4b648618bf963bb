#pragma once
// The page selection of one print job, from the page-range text of the print dialog.
#include <cstdint>
#include <vector>

#include "ZTChart/ZTChartApi.h"

class ZTCHART_API CPrintSettings {
public:
  static constexpr int kDash = -1;  // any negative token stands for the dash of a range

  uint8_t option1 = 0;
  bool allPages = true;
  uint8_t option2 = 0;
  uint8_t option3 = 0;
  uint8_t option4 = 0;
  int value1 = 0;
  int value2 = 2;
  std::vector<int> pages;  // page numbers from 1, and dashes between them

  // How many of pages 1 to n are selected, and the page number of the k-th selected one (k from
  // 1; -1 when there is none).
  int GetRealCountPages(int n) const;
  int GetRealPageNum(int n, int k) const;

private:
  // Calls visit(page) for each selected page in selection order until it answers false.
  template <class Visit>
  void ForEachSelected(int n, Visit visit) const;
};
