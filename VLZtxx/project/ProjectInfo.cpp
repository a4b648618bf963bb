// The project's information record: protection, kind, version, office count, the current
// hierarchy with its range, the preview the host draws, the descriptive texts and the product text.
#include <vector>

#include "VLZtxx/CProjectFileInfo.h"
#include "VLZtxx/records/CProjectStyle.h"
#include "project/BranchSample.h"
#include "project/CProject.h"
#include "vlx/XBacking.h"
#include "vlx/XChDesign.h"
#include "vlx/XChart.h"
#include "vlx/XIFHolder.h"

namespace vlx {

namespace {

constexpr DWORD kBaseFlags = 14;
constexpr DWORD kProtected = 48;
constexpr DWORD kCurrentVersion = 0x700F2;
constexpr DWORD kProtectionBits = 0xF0;
constexpr DWORD kMaskFreshPreview = 16;
constexpr LONG kPreviewBuffer = 32768;
constexpr int kPreviewSide = 176;

LONG CountOffices(XProject& project) {
  LONG count = 0;
  XPtr<XIterator> scenarios;
  project.EnumScenarios(&scenarios);
  XPtr<XObj> element;
  while (scenarios && scenarios->GetNext(&element)) {
    XPtr<XChScenario> scenario(element.get());
    XPtr<XIterator> offices;
    if (scenario) scenario->EnumOffices(&offices);
    if (offices) count += offices->GetSize();
  }
  return count;
}

// A box template shows its box design 0, any other project its current sub-chart (a branch
// template draws its sample organisation instead).
XPtr<XObj> PreviewSource(CProject& project) {
  if (project.GetTemplateKind() == ettBox) {
    XPtr<XChBoxDesign> design;
    project.GetBoxDesign(0, &design);
    return XPtr<XObj>(design.get());
  }
  XPtr<XChSubChart> subChart;
  project.GetFirstSubChart(&subChart);
  return XPtr<XObj>(subChart.get());
}

// An answer that claims more than the buffer holds, or no picture, gives no preview.
CProjectFileInfo::Preview DrawPreview(CProject& project) {
  XIFHolder* host = project.GetIFHolder();
  XBacking* backing = host ? host->getBacking() : nullptr;
  if (!backing) return {};
  std::vector<BYTE> buffer(kPreviewBuffer);
  LONG size = kPreviewBuffer - 1;
  int width = kPreviewSide, height = kPreviewSide;
  int type = 0;
  if (project.GetTemplateKind() == ettBranch) {
    BYTE* into = buffer.data();
    type = MakeTemplatePreview(&project, &into, &size, &width, &height, false);
  } else if (const XPtr<XObj> source = PreviewSource(project); source) {
    type = backing->GetPreview(buffer.data(), size, width, height, source.get());
  }
  if (type <= 0 || size <= 0 || size >= kPreviewBuffer || width <= 0 || height <= 0) return {};
  buffer.resize(static_cast<size_t>(size));
  return {static_cast<DWORD>(type), static_cast<DWORD>(width), static_cast<DWORD>(height), std::move(buffer)};
}

// The project style's five texts in field order (bits 0x80 to 0x800).
void ReadTexts(XProject& project, CString (&texts)[5]) {
  CProjectStyle style(CProjectStyle::kTemplateValues);
  project.GetProjectStyle(style);
  const XVariant* values[] = {&style.projectValue5, &style.projectValue1, &style.projectValue2, &style.projectValue3,
                              &style.projectValue4};
  for (int i = 0; i < 5; ++i) texts[i] = values[i]->GetText();
}

}  // namespace

void CProject::GetInfo(CProjectFileInfo& info, DWORD mask) {
  const bool openProtected = !m_identity.GetOpenPassword().IsEmpty();
  info.flags = kBaseFlags | (openProtected ? kProtected : static_cast<DWORD>(m_identity.GetPasswordFlags()));
  // The origin word already carries a template's kind in its high half.
  info.fileType = m_identity.GetOriginWord();
  const bool isTemplate = GetTemplateKind() != -1;
  if (mask & CProjectFileInfo::kMaskVersion) info.fileVersion = kCurrentVersion;
  if ((mask & CProjectFileInfo::kMaskThirdKey) && !isTemplate) info.key3 = CountOffices(*this);
  if (mask & CProjectFileInfo::kMaskKeys) {
    info.key1 = static_cast<LONG>(m_currentHierarchy & 0xFFFFFFFF);
    info.key2 = static_cast<LONG>(m_currentHierarchy >> 32);
    info.range = m_currentHierarchy == kNoKey64 ? CHierarchyRange{} : m_currentRange;
  }
  // A protected project shows nothing of itself, not even its picture.
  if (info.flags & kProtectionBits) {
    m_preview = {};
  } else if (mask & CProjectFileInfo::kMaskPreview) {
    if (mask & kMaskFreshPreview) m_preview = {};
    if (m_preview.bytes.empty()) m_preview = DrawPreview(*this);
  }
  info.preview = m_preview;
  if (mask & CProjectFileInfo::kMaskTexts) ReadTexts(*this, info.texts);
  info.productName = m_identity.GetProductText();
}

}  // namespace vlx
