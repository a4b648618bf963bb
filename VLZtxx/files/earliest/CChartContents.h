#pragma once
// The chart-wide groups of an earliest-layout stream: the chart contents with the unit, page
// setup and defaults (group 3), the titles (9), the font table (0x0B), the auxiliary lines
// (0x12) and the background table (0x16).
#include <initializer_list>
#include <optional>
#include <string>

#include "files/earliest/CReadState.h"
#include "files/earliest/CReportBlock.h"
#include "files/earliest/CTextAttributes.h"

class XChSubTitle;
class XChAuxLine;

namespace ZTX {

class CPositionTree;

class CChartContents {
public:
  explicit CChartContents(CReadState& state) : m_state(state), m_reports(state.project) {}

  void Contents(const CRecord& record);
  void Titles(const CRecord& record);
  void Fonts(const CRecord& record);
  void AuxLines(const CRecord& record, const CPositionTree& tree);
  void Backgrounds(const CRecord& record);

private:
  void contentsFirstWalk(const CRecord& record);
  void takeAttribute(const CRecord& record);
  void applyTextDefaults();
  void applyTitleText();
  void finishTitle();
  // A chart default, or in master-page mode a setting of the target of its own.
  template <class Style, EXProperty Kind>
  void setDefault(const Style& style, bool chartDesignToo, vlx::XObj* ownTarget);
  void boxDefault(const CRecord& record, vlx::XObj* ownTarget);
  void shadowDefault(const CRecord& record, bool line, vlx::XObj* ownTarget);
  void fillDefault(const CBackground& fill, vlx::XObj* ownTarget);
  void chartRecord(const CRecord& record);
  void bandHeights(int32_t height, std::initializer_list<LONG> titles);
  void numberDefaults(const CRecord& record);
  void spacingDefault(const CRecord& record);
  void pageSetup(const CRecord& record);
  void printerSettings(const CRecord& record);
  void pageScale(const CRecord& record);
  void applyPageStyle();
  void auxLine(const CRecord& record, const CPositionTree& tree);

  CReadState& m_state;
  CTextAttributes m_attributes;
  XPtr<XChSubTitle> m_title;
  std::optional<std::string> m_titleText;  // of the current title, given once it is read
  XPtr<XChAuxLine> m_line;
  std::optional<CBackgroundEntry> m_pending;  // started, its number not yet known
  CBackgroundEntry* m_entry = nullptr;        // the background whose pieces arrive
  bool m_entryNumbered = false;
  CReportBlock m_reports;
};

}  // namespace ZTX
