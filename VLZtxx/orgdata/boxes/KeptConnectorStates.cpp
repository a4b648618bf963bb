#include "orgdata/boxes/KeptConnectorStates.h"

#include <algorithm>
#include <iterator>
#include <new>
#include <utility>

namespace vlx {

CKeptConnectorStates::CKeptConnectorStates(CKeptConnectorStates&& other) noexcept
    : m_block(std::exchange(other.m_block, nullptr)) {}

CKeptConnectorStates& CKeptConnectorStates::operator=(CKeptConnectorStates&& other) noexcept {
  std::swap(m_block, other.m_block);
  return *this;
}

// The first block has room for two states, which takes no larger allocation than one; beyond
// them a block is remade one state larger, since a box's connectors change their states once or
// twice in a chart's life.
void CKeptConnectorStates::add(LONG id, const CConnectorState& state) {
  if (id < 0 || id >= kConnectors) return;
  const uint8_t count = m_block ? m_block->count : 0;
  if (count != 1) {
    const size_t room = std::max<size_t>(2, count + 1u);
    auto* grown = static_cast<Header*>(::operator new(sizeof(Header) + room * sizeof(CConnectorState)));
    grown->count = count;
    std::fill(std::begin(grown->places), std::end(grown->places), uint8_t{0});
    if (m_block) std::copy(std::begin(m_block->places), std::end(m_block->places), grown->places);
    for (uint8_t i = 0; i < count; ++i) new (statesOf(grown) + i) CConnectorState(statesOf(m_block)[i]);
    ::operator delete(std::exchange(m_block, grown));
  }
  new (statesOf(m_block) + count) CConnectorState(state);
  m_block->places[id] = static_cast<uint8_t>(count + 1);
  m_block->count = static_cast<uint8_t>(count + 1);
}

void CKeptConnectorStates::Clear() { ::operator delete(std::exchange(m_block, nullptr)); }

}  // namespace vlx
