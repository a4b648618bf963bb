#pragma once
// A layout request: which parts of a chart are laid out again, and the per-level sizes that make
// the auto-sized boxes of one level equally wide or high.
#include "ZTChart/ZTChartApi.h"
#include <vector>

#include "vlx/ChartGeometry.h"

namespace vlxl6 {
class ILSBoxLayout;
}
class CZTField;
class CZTBox;

class ZTCHART_API ILayoutInfo {
public:
  virtual ~ILayoutInfo() = default;
  virtual bool IsShowNames() const = 0;
  virtual bool IsReserveSpace() const = 0;
  virtual CZTField* GetEditableField() const = 0;
  virtual void SetEditableField(CZTField* field) = 0;
  virtual CDRect GetEditableRect() const = 0;
  virtual void SetEditableRect(const CDRect& rect) = 0;
  virtual bool IsClearBoxElements() const = 0;
  virtual void SetClearBoxElements(bool on) = 0;
  virtual vlxl6::ILSBoxLayout* GetLSBoxLayout() const = 0;
  virtual void SetLSBoxLayout(vlxl6::ILSBoxLayout* layout) = 0;
  virtual bool IsExternalOnly() const = 0;
  virtual bool IsBoxWidthOrExternal() const = 0;
  virtual bool IsPeerColumnSet() const = 0;
  virtual void SetPeerColumnSet(bool on) = 0;
};

class ZTCHART_API CLayoutInfo : public ILayoutInfo {
public:
  // Layout kinds, a bit set; 128 and above lay out the boxes themselves.
  static constexpr int kPageSetup = 1;
  static constexpr int kTitles = 2;
  static constexpr int kFreeObjects = 8;
  static constexpr int kBoxWidths = 64;
  static constexpr int kBoxes = 128;
  static constexpr int kEverything = 0xff;

  explicit CLayoutInfo(int kind = 0) : m_iLayoutKind(kind) {}

  bool IsShowNames() const override { return m_bShowNames; }
  void SetShowNames(bool on) { m_bShowNames = on; }
  bool IsReserveSpace() const override { return m_bReserveSpace; }
  CZTField* GetEditableField() const override { return m_pEditableField; }
  void SetEditableField(CZTField* field) override { m_pEditableField = field; }
  CDRect GetEditableRect() const override { return m_editableRect; }
  void SetEditableRect(const CDRect& rect) override { m_editableRect = rect; }
  bool IsClearBoxElements() const override { return m_bClearBoxElements; }
  void SetClearBoxElements(bool on) override { m_bClearBoxElements = on; }
  vlxl6::ILSBoxLayout* GetLSBoxLayout() const override { return m_pLSBoxLayout; }
  void SetLSBoxLayout(vlxl6::ILSBoxLayout* layout) override { m_pLSBoxLayout = layout; }
  bool IsExternalOnly() const override { return m_iLayoutKind < kBoxWidths; }
  bool IsBoxWidthOrExternal() const override { return m_iLayoutKind < kBoxes; }
  bool IsPeerColumnSet() const override { return m_bPeerColumnSet; }
  void SetPeerColumnSet(bool on) override { m_bPeerColumnSet = on; }

  int GetLayoutKind() const { return m_iLayoutKind; }
  void SetLayoutKind(int kind) { m_iLayoutKind = kind; }
  bool IsForceFieldsLayout() const { return m_bForceFieldsLayout; }
  void SetForceFieldsLayout(bool on) { m_bForceFieldsLayout = on; }
  bool IsNeedLayout() const { return m_iLayoutKind != 0; }
  bool IsPageSetup() const { return (m_iLayoutKind & kPageSetup) != 0; }
  bool IsPageSetupOnly() const { return m_iLayoutKind == kPageSetup; }
  bool IsTitlesLayout() const { return (m_iLayoutKind & kTitles) != 0; }
  bool IsTitlesLayoutOnly() const { return m_iLayoutKind == kTitles; }
  bool IsFreeObjLayout() const { return (m_iLayoutKind & kFreeObjects) != 0; }
  bool IsFreeObjLayoutOnly() const { return m_iLayoutKind == kFreeObjects; }

  // A size the laid-out page must reach, margins included.
  void SetMinSize(const CDSize& size) {
    m_minSize = size;
    m_bMinSize = true;
  }
  bool HasMinSize() const { return m_bMinSize; }
  CDSize GetMinSize() const { return m_minSize; }

  // Prepares the per-level arrays for levels 0 to the given count (none for -1).
  void InitAdjustedInfo(int levels);
  // The per-level arrays as another request's layout left them.
  void TakeAdjustedInfo(const CLayoutInfo& other) {
    m_iAdjustedLevels = other.m_iAdjustedLevels;
    m_adjustedWidths = other.m_adjustedWidths;
    m_adjustedHeights = other.m_adjustedHeights;
    m_controlStrings = other.m_controlStrings;
  }
  // Records one auto-sized box in the per-level arrays.
  void SetBoxSize(CZTBox* box);
  // The per-level sizes by level index (level - 1). A level beyond the prepared ones (a demoted
  // group sits deeper than the tree) reads as unset and grows the tables when written.
  double GetLevelWidth(int index) const;
  double GetLevelHeight(int index) const;
  void RaiseLevelHeight(int index, double height);
  bool IsLevelControlString(int index) const;
  // Grows the tables to hold the level index; false for a negative one.
  bool CoverLevel(int index);
  int GetAdjustedLevelCount() const { return m_iAdjustedLevels; }
  const std::vector<double>& GetAdjustedWidths() const { return m_adjustedWidths; }
  const std::vector<double>& GetAdjustedHeights() const { return m_adjustedHeights; }
  const std::vector<bool>& GetControlStrings() const { return m_controlStrings; }

private:
  int m_iLayoutKind;
  bool m_bClearBoxElements = true;
  bool m_bForceFieldsLayout = false;
  bool m_bShowNames = false;
  bool m_bReserveSpace = false;
  bool m_bPeerColumnSet = false;
  CZTField* m_pEditableField = nullptr;
  CDRect m_editableRect;
  vlxl6::ILSBoxLayout* m_pLSBoxLayout = nullptr;
  bool m_bMinSize = false;
  CDSize m_minSize;
  int m_iAdjustedLevels = -1;
  std::vector<double> m_adjustedWidths;
  std::vector<double> m_adjustedHeights;
  std::vector<bool> m_controlStrings;
};
