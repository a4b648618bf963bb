#include "VLZtxx/records/CProjectStyle.h"

std::span<const vlx::CFieldRule<CProjectStyle>> CProjectStyle::Fields() {
  using namespace vlx;
  static constexpr CFieldRule<CProjectStyle> kFields[] = {
      Field1<&CProjectStyle::showSymbols>(M_SHOW_SYMBOLS),
      Field1<&CProjectStyle::projectFlag1>(M_PROJECT_FLAG1),
      Field1<&CProjectStyle::showHiddenBoxes>(M_SHOW_HIDDEN_BOXES),
      Field1<&CProjectStyle::showHiddenLines>(M_SHOW_HIDDEN_LINES),
      Field1<&CProjectStyle::showPageLines>(M_SHOW_PAGE_LINES),
      Field1<&CProjectStyle::showHiddenFields>(M_SHOW_HIDDEN_FIELDS),
      Field1<&CProjectStyle::autoRecalcOff>(M_AUTO_RECALC_OFF),
      Field1<&CProjectStyle::projectFlag12>(M_PROJECT_FLAG12),
      Field1<&CProjectStyle::projectFlag13>(M_PROJECT_FLAG13),
      Field1<&CProjectStyle::projectFlag14>(M_PROJECT_FLAG14),
      Field1<&CProjectStyle::showRuler>(M_SHOW_RULER),
      Field1<&CProjectStyle::showGrid>(M_SHOW_GRID),
      Field1<&CProjectStyle::hideComments>(M_HIDE_COMMENTS),
      Field1<&CProjectStyle::projectCode>(M_PROJECT_CODE),
      Field1<&CProjectStyle::projectValue1>(M_PROJECT_VALUE1),
      Field1<&CProjectStyle::projectValue2>(M_PROJECT_VALUE2),
      Field1<&CProjectStyle::projectValue3>(M_PROJECT_VALUE3),
      Field1<&CProjectStyle::projectValue4>(M_PROJECT_VALUE4),
      Field1<&CProjectStyle::projectValue5>(M_PROJECT_VALUE5),
  };
  return kFields;
}
