#pragma once
// The user's choice of how a chart is cut into sub-charts: the rule and its parameter, how the new
// sub-charts are named, what part of the chart it applies to and the minimum branch size. It
// converts to and from the split style stored with a chart, remembers the last choice in the
// application's profile (section "SplitInfo") and travels in settings buffers. A plain value:
// copies share the condition.
#include <vector>

#include "VLZtsm/CExpression.h"
#include "VLZtxx/records/CSplitStyle.h"
#include "ZT5Wizard/ZT5WizardApi.h"
#include "platform/CString.h"
#include "vlx/XChart.h"
#include "vlx/XPtr.h"

class CDataBuffer;
class XProject;

class ZT5WIZARD_API CSplitInfo {
public:
  enum ESplitType : int32_t { kEveryLevels = 0, kByField = 1, kAtLevels = 2, kByCondition = 3, kNoRule = -1 };
  enum EApplyTo : int32_t { kEntireChart = 0, kActiveSubChart = 1, kSelection = 2 };

  // Starts from the profile's last choice.
  explicit CSplitInfo(XChSubChart* subChart = nullptr);

  // Points the settings at another sub-chart and keeps the user's choices.
  void Reinit(XChSubChart* subChart);

  // Without an application both do nothing. The condition is read and written only for a
  // sub-chart, whose project resolves its fields.
  void LoadCoreSettings();
  void SaveCoreSettings();

  // The settings record; both false without a buffer or a sub-chart.
  bool Save(CDataBuffer* buffer) const;
  bool Load(CDataBuffer* buffer);
  // Rewrites the older record, whose texts are ANSI, with wide texts.
  bool ConvertFromA(CDataBuffer* source, CDataBuffer* target);

  // Chooses the field to split by from the values the chart's boxes show; empty when no field
  // shows enough different values.
  void GetFieldNameToSplit();

  // Both always true.
  static bool GetSplitStyle(const CSplitInfo& info, XProject* project, CSplitStyle& style);
  static bool GetSplitInfo(const CSplitStyle& style, CSplitInfo& info);

  // Level lists: numbers above 0 separated by ';' or ',', kept ascending without repeats.
  static bool GetLevels(std::vector<int32_t>& levels, const WCHAR* text);
  bool GetLevels(std::vector<int32_t>& levels) const { return GetLevels(levels, m_strLevelNumbers); }
  static void SetLevels(CString& text, const std::vector<int32_t>& levels);
  void SetLevels(const std::vector<int32_t>& levels) { SetLevels(m_strLevelNumbers, levels); }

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
