#pragma once
// The PowerPoint publisher: each publishing step becomes slides of one presentation, built by the
// slide builder; the sub-chart slides are built at the index or at the finish, and the file is
// saved when the publisher is released. PowerPoint itself is not needed: the builder writes the
// .pptx package, so the publisher is always available.
#include <memory>

#include "ZTChart/elements/chart/CDataInterfaceHolder.h"
#include "builder/CSlideBuilder.h"
#include "vlx/IZTPublishInterface.h"

// The Open XML version of PowerPoint that the written files are: 12.
int GetPowerPointVersion();

class CSlidesOut final : public IZTPublishInterface {
public:
  explicit CSlidesOut(const CDataInterfaceHolder& holder);
  void Release(bool complete) override;
  void AddCoverPage() override;
  void AddContents() override;
  void AddSubchart(LONGLONG subChartId, const WCHAR* name, LONGLONG chartId) override;
  void AddIndex() override;
  // 0 makes the run silent: the result is not shown.
  void SetOption(int32_t option) override { m_option = option; }

  ~CSlidesOut();

private:
  IGlobalProgress* progress() const;

  int32_t m_option = 1;
  CDataInterfaceHolder m_holder;
  std::unique_ptr<CSlideBuilder> m_builder;
};
