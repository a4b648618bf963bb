#pragma once
// The shared page format of a sub-chart: paper, orientation, margins and how the chart is spread
// over pages.
#include "VLZtxx/ClassIds.h"
#include "charts/formats/CDataCached.h"

class CSubChartStyle;

namespace vlx {

class CSubChartFmt : public CDataCached {
public:
  static constexpr LONG kClassId = kPageFmtClass;
  static constexpr LONG kServed = 0x1FF73;
  static constexpr LONG kFirstCurrentFileType = 13;

  CSubChartFmt(CDataUnknown* owner, LONG key);

  LONG GetClassId() override { return kClassId; }
  bool GetValue(XVariant& value) override;
  void SetValue(const XVariant& value) override;
  bool MatchesProp(XProperty* property) override;

protected:
  void WriteValues(XAction* writer) override;
  void ReadValue(LONG valueId, const void* data, LONG length) override;

  uint16_t m_flags = 0;
  double m_margins[4] = {};
  double m_paper[2] = {};
  double m_offset[2] = {};  // never stored, always 0 in a record
  int16_t m_orientation = 0;
  int16_t m_paperCode = 0;
  double m_custom[2] = {};
  double m_second[4] = {};
  double m_overlap = 0.0;
  int16_t m_across = 0;
  int16_t m_down = 0;
  int16_t m_firstPercent = 0;
  int16_t m_secondPercent = 0;

private:
  void fill(CSubChartStyle& style, LONG asked) const;
  bool loadingOldFile();
};

}  // namespace vlx
