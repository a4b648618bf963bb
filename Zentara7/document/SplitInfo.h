#pragma once
// The user's choice of how a chart is cut into sub-charts: the rule and its parameter, how the new
// sub-charts are named, what part of the chart it applies to and the minimum branch size. It
// converts from the split style stored with a chart and remembers the last choice in the
// application's profile (section "SplitInfo"). A plain value: copies share the condition.
//
// The document holds one for its project. Only what the document needs is here; the wizard
// library's dialog and chart-output step add the rest (the settings buffer, writing the profile,
// the automatic choice of the field to split by).
#include "VLZtxx/records/CSplitStyle.h"
#include "VLZtsm/CExpression.h"
#include "platform/CString.h"
#include "vlx/XChart.h"
#include "vlx/XPtr.h"

class CSplitInfo {
public:
  enum ESplitType : int32_t { kEveryLevels = 0, kByField = 1, kAtLevels = 2, kByCondition = 3, kNoRule = -1 };
  enum EApplyTo : int32_t { kEntireChart = 0, kActiveSubChart = 1, kSelection = 2 };

  // Starts from the profile's last choice.
  explicit CSplitInfo(XChSubChart* subChart = nullptr);

  // Fills the settings from the style; always true.
  static bool GetSplitInfo(const CSplitStyle& style, CSplitInfo& info);
  // Reads the last choice from the profile; without an application nothing changes. The condition
  // is read only for a sub-chart, whose project resolves its fields.
  void LoadCoreSettings();

  int32_t m_nChartId = -1;
  int32_t m_nSplitType = kEveryLevels;
  int32_t m_nApplyTo = kEntireChart;
  bool m_bSelectionExists = false;
  bool m_bActiveSubchartExists = true;
  // 0 default names, 1 names from the field m_strNameTypeField.
  int32_t m_nNameType = 0;
  CString m_strNameTypeField;
  CString m_strFieldToSplit;
  XPtr<CExpression> m_pLevelCondition;
  int32_t m_nEveryLevelType = 2;
  CString m_strLevelNumbers = u"2";
  // Held, so that settings kept past their project never point at a sub-chart that is gone.
  XPtr<XChSubChart> m_pSubChart;
  bool m_bStoredFlag = true;
  bool m_bTransientFlag = true;
  int32_t m_nBranchCount = kDefaultBranchCount;
  bool m_bBranchCountEnable = false;

  static constexpr int32_t kDefaultBranchCount = 10;
};
