#pragma once
// The page selection of one print job, from the page-range text of the print dialog.
#include <cstdint>
#include <vector>

#include "ZTChart/ZTChartApi.h"

class ZTCHART_API CPrintSettings {
public:
  static constexpr int kDash = -1;  // any negative token stands for the dash of a range

  enum EPrintWhat : int { kEntireProject = 0, kCurrentChart = 1, kActiveSubChart = 2, kSelection = 3 };

  bool printToFile = false;
  bool allPages = true;
  bool printLinks = false;    // print the linked documents afterwards
  bool linksPresent = false;  // the project has linked documents
  bool viewCopies = false;    // the view prints each copy itself (collated copies)
  int copies = 0;             // the copies the view makes; 0 or 1 print once
  int printWhat = kActiveSubChart;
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
