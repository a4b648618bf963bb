#pragma once
// The record tables of one document build, one per style kind.
#include "styles/AmountInfo.h"
#include "styles/BoxInfo.h"
#include "styles/BranchInfo.h"
#include "styles/ChartInfo.h"
#include "styles/FileInfo.h"
#include "styles/CRecordTable.h"
#include "styles/FontInfo.h"
#include "styles/LineInfo.h"
#include "styles/PhotoInfo.h"
#include "styles/PrintInfo.h"
#include "styles/ShadowInfo.h"
#include "styles/SpaceInfo.h"
#include "styles/TextInfo.h"

namespace ZT4_WRITE {

struct CMarkupRecordTables {
  CRecordTable<ChCopBranchInfo> branches;
  CRecordTable<ChCopFontInfo> fonts;
  CRecordTable<ChCopTextInfo> texts;
  CRecordTable<ChCopShadowInfo> shadows;
  CRecordTable<ChCopArrowInfo> arrows;
  CRecordTable<ChCopLineInfo> lines;
  CRecordTable<ChCopSpaceInfo> spaces;
  CRecordTable<ChCopFileInfo> files;
  CRecordTable<ChCopPhotoInfo> photos;
  CRecordTable<ChCopBackgroundInfo> backgrounds;
  CRecordTable<ChCopBoxInfo> boxes;
  CRecordTable<ChCopPrintInfo> prints;
  CRecordTable<ChCopChartInfo> charts;
  CRecordTable<ChCopAmountInfo> amounts;
};

}  // namespace ZT4_WRITE
