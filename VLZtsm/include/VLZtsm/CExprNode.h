#pragma once
// The counted root of every node class. Trees share nodes (copies of an expression share its
// root, and repairs reuse operands), so a pass that changes a node first takes it with Own: the
// node itself when nothing else holds it, else a copy that shares its operands.
#include "VLZtsm/IExprNode.h"

namespace expression {

class CExprNode : public IExprNode, public vlx::CObj {
public:
  // True when more than one reference holds the node.
  bool IsShared() { return RefCount() > 1; }

protected:
  template <class Node>
  static XPtr<Node> Own(Node* node) {
    return XPtr<Node>(node->IsShared() ? new Node(*node) : node);
  }
};

}  // namespace expression
