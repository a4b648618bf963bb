#pragma once
// A markup read as far as the style records: the readers of every style kind by id, and the
// chart record of the sub-chart read into.
#include "document/CDocumentReadContext.h"
#include "styles/AmountInfo.h"
#include "styles/BoxInfo.h"
#include "styles/BranchInfo.h"
#include "styles/ChartInfo.h"
#include "styles/FileInfo.h"
#include "styles/FontInfo.h"
#include "styles/LineInfo.h"
#include "styles/PhotoInfo.h"
#include "styles/ShadowInfo.h"
#include "styles/SpaceInfo.h"
#include "styles/TextInfo.h"

namespace ZT4 {

class CStyleReadContext : public CDocumentReadContext {
public:
  using CDocumentReadContext::CDocumentReadContext;

  // The chart record of the sub-chart read into.
  CSub* RootChart() const { return m_rootChart.get(); }

  CRecordCache<CShd> shadows;
  CRecordCache<CFnt> fonts;
  CRecordCache<CTxt> texts;
  CRecordCache<CBck> backgrounds;
  CRecordCache<CArw> arrows;
  CRecordCache<CLin> lines;
  CRecordCache<CBox> boxes;
  CRecordCache<CUrl> files;
  CRecordCache<CPht> photos;
  CRecordCache<CAmt> amounts;
  CRecordCache<CBrn> branches;
  CRecordCache<CSpc> spaces;
  CRecordCache<CSub> charts;

protected:
  // Every style section, in the order in which their records refer to each other.
  void ReadStyles();

private:
  void noteCharset();
  void readCharts();

  XPtr<CSub> m_rootChart;
};

}  // namespace ZT4
