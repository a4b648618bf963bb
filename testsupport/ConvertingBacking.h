#pragma once
// A host's backing service that converts box-content layouts with the chart library's converter,
// counting the conversions each way and keeping what the latest one left out. Test programs that
// use it link ZTChartWhole.
#include "ZTChart/boxlayout/ConvertLayout.h"
#include "vlx/XBacking.h"

class CConvertingBacking : public XBacking {
public:
  bool GetTemplatesPath(ETemplateType, CString&, bool) override { return false; }
  bool IsReaderAborted() override { return false; }
  bool ConvertBoxLayout(vlxls::ILSBoxLayout* old, vlxl6::ILSBoxLayout* root, bool toNew) override {
    if (!old || !root) return false;
    ++(toNew ? toNewCount : toOldCount);
    lastReport = toNew ? ConvertLayout5to6(old, root) : ConvertLayout6to5(root, old);
    return !lastReport.refused;
  }

  int toNewCount = 0;
  int toOldCount = 0;
  // What the latest conversion left out.
  SConversionReport lastReport;
};
