#include "orgdata/boxes/KeptConnectorStates.h"

#include <algorithm>
#include <new>
#include <utility>

namespace vlx {

CKeptConnectorStates::CKeptConnectorStates(CKeptConnectorStates&& other) noexcept
    : m_block(std::exchange(other.m_block, nullptr)) {}

CKeptConnectorStates& CKeptConnectorStates::operator=(CKeptConnectorStates&& other) noexcept {
  std::swap(m_block, other.m_block);
  return *this;
}

int CKeptConnectorStates::find(LONG id) const {
  if (!m_block || id < 0 || id >= kConnectors) return -1;
  const uint8_t *begin = m_block->ids, *end = begin + m_block->count;
  const uint8_t* at = std::find(begin, end, static_cast<uint8_t>(id));
  return at == end ? -1 : static_cast<int>(at - begin);
}

CConnectorState CKeptConnectorStates::Get(LONG id) const {
  const int at = find(id);
  return at < 0 ? CConnectorState() : statesOf(m_block)[at];
}

// A connector that keeps its first state apart takes a block one state larger; the block is
// remade, since a box's connectors change their states once or twice in a chart's life.
void CKeptConnectorStates::Set(LONG id, const CConnectorState& state) {
  if (const int at = find(id); at >= 0) {
    statesOf(m_block)[at] = state;
    return;
  }
  if (state == CConnectorState() || id < 0 || id >= kConnectors) return;
  const uint8_t count = m_block ? m_block->count : 0;
  auto* grown = static_cast<Header*>(::operator new(sizeof(Header) + (count + 1u) * sizeof(CConnectorState)));
  grown->count = static_cast<uint8_t>(count + 1);
  std::fill(std::begin(grown->ids), std::end(grown->ids), uint8_t{0});
  for (uint8_t i = 0; i < count; ++i) {
    grown->ids[i] = m_block->ids[i];
    new (statesOf(grown) + i) CConnectorState(statesOf(m_block)[i]);
  }
  grown->ids[count] = static_cast<uint8_t>(id);
  new (statesOf(grown) + count) CConnectorState(state);
  ::operator delete(std::exchange(m_block, grown));
}

void CKeptConnectorStates::Clear() { ::operator delete(std::exchange(m_block, nullptr)); }

}  // namespace vlx
