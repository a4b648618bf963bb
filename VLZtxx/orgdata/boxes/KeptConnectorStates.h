#pragma once
// The states a box keeps for the connectors a read has not made, of those that differ from a new
// connector's. Most boxes keep one or two of their seven, so one block behind a pointer holds just
// those, with where each connector's state lies in its head: a box without any keeps no block.
#include <cstdint>

#include "orgdata/boxes/ConnectorState.h"

namespace vlx {

class CKeptConnectorStates {
public:
  static constexpr LONG kConnectors = 7;  // the ids of a box's connectors, from 0

  CKeptConnectorStates() = default;
  CKeptConnectorStates(CKeptConnectorStates&& other) noexcept;
  CKeptConnectorStates& operator=(CKeptConnectorStates&& other) noexcept;
  ~CKeptConnectorStates() { Clear(); }

  // Whether the box keeps a state apart from a new connector's for any connector.
  explicit operator bool() const { return m_block != nullptr; }
  // The state kept for the connector of the id, or a new connector's. Inline: a read and every
  // layout ask it of each connector.
  CConnectorState Get(LONG id) const {
    const int at = find(id);
    return at < 0 ? CConnectorState() : statesOf(m_block)[at];
  }
  // A new connector's state is kept only for a connector that keeps one already.
  void Set(LONG id, const CConnectorState& state) {
    if (const int at = find(id); at >= 0) statesOf(m_block)[at] = state;
    else if (!(state == CConnectorState())) add(id, state);
  }
  void Clear();

private:
  struct Header {
    uint8_t count;
    uint8_t places[kConnectors];  // for each connector, one more than where its state lies; 0: none
  };
  static CConnectorState* statesOf(Header* block) { return reinterpret_cast<CConnectorState*>(block + 1); }
  // Where the connector's state lies in the block, or -1.
  int find(LONG id) const {
    return m_block && static_cast<unsigned long>(id) < kConnectors ? m_block->places[id] - 1 : -1;
  }
  void add(LONG id, const CConnectorState& state);

  Header* m_block = nullptr;
};

}  // namespace vlx
