#include "site/CSaveHelper.h"

#include <stdexcept>

#include "vlx/XChart.h"

CSaveHelper::CSaveHelper(XProject* project, const std::vector<LONGLONG>& published)
    : m_project(project), m_published(published) {
  if (m_published.empty()) throw std::logic_error("Can't create CSaveHelper\n std::vector<UIND> is empty");
}

vlx::XObj* CSaveHelper::getTopChoice() {
  const LONGLONG key = m_published.front();
  vlx::XObj* found = m_project ? m_project->FindObject(LONG(key & 0xFFFFFFFF), LONG(key >> 32)) : nullptr;
  auto* subChart = dynamic_cast<XChSubChart*>(found);
  if (!subChart) throw std::logic_error("Invalid SubChart UNID");
  return subChart;
}

bool CSaveHelper::enumChoices(int, XIterator** choices) {
  if (choices) *choices = nullptr;
  return true;
}
