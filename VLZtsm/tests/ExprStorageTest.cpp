// The stored layouts 511 and 600, byte for byte, and the reading of cut or damaged blocks.
#include <gtest/gtest.h>

#include <cstring>

#include "ExprFakes.h"
#include "expression/CExprReader.h"

using namespace exprtest;
using namespace expression;
using Op = CExprBinaryNode;
using Bytes = std::vector<uint8_t>;

namespace {

const Bytes kHeader = {0xF7, 0x00, 0x01, 0xF7, 0x01, 0x01};

Bytes Block(const Bytes& root) {
  Bytes block = kHeader;
  block.insert(block.end(), root.begin(), root.end());
  return block;
}

Bytes Saved(const CExpression& expression, int layout) {
  Bytes bytes(static_cast<size_t>(expression.Size(layout)), 0xCD);
  BYTE* pos = bytes.data();
  if (layout == elLayout511) expression.Save511(pos);
  else expression.Save600(pos);
  EXPECT_EQ(pos, bytes.data() + bytes.size());
  return bytes;
}

struct Loaded {
  XPtr<CExpression> expression;
  bool ok = false;
  size_t consumed = 0;
};

class ExprStorage : public ::testing::Test {
protected:
  ExprStorage() {
    holder.m_fields = {{7, seven.get()}, {8, eight.get()}};
    holder.m_constants = {{12, rate.get()}};
  }

  Loaded Load(const Bytes& bytes) {
    Loaded loaded;
    const BYTE* pos = bytes.data();
    loaded.expression = CExpression::Load(pos, bytes.data() + bytes.size(), &holder, &loaded.ok);
    loaded.consumed = static_cast<size_t>(pos - bytes.data());
    return loaded;
  }

  IExprNode* RootOf(const Loaded& loaded) {
    XPtr<IExprNode> root;
    if (loaded.expression) loaded.expression->GetRootNode(&root);
    return root.get();
  }

  XPtr<FakeField> seven{new FakeField(7, u"Seven", eftText)};
  XPtr<FakeField> eight{new FakeField(8, u"Eight", eftAmount)};
  XPtr<FakeConstant> rate{new FakeConstant(12, u"Rate", Number(2.5))};
  FakeHolder holder;
};

TEST_F(ExprStorage, ConstantTrueIsTenBytesInBothLayouts) {
  const Bytes expected = Block({0x06, 0x04, 0x01, 0x01});
  EXPECT_EQ(Saved(*CExpression::New(true), elLayout600), expected);
  EXPECT_EQ(Saved(*CExpression::New(true), elLayout511), expected);
  const Loaded loaded = Load(expected);
  ASSERT_TRUE(loaded.ok);
  EXPECT_EQ(loaded.consumed, expected.size());
  EXPECT_TRUE(loaded.expression->IsEmpty());
}

TEST_F(ExprStorage, NodesHaveTheirBytes) {
  XVariant wide;
  wide.SetString(u"a\u0100b");
  XVariant integer;
  integer.SetTag5(-2);
  const std::u16string longText(300, u'x');
  struct Case {
    NodePtr root;
    Bytes bytes;
  } cases[] = {
      {IsTest(seven, CExprIsHiddenNode::hoIsEmpty), {0x07, 0x02, 0x07, 0x00, 0x00, 0x00}},
      {Field(eight), {0x05, 0x08, 0x00, 0x00, 0x00, 0x01}},
      {Field(eight)->ConvertToType(rvText, nullptr), {0x05, 0x08, 0x00, 0x00, 0x00, 0x00}},
      {Const(wide), {0x06, 0x03, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x03, 0x61, 0x00, 0x00, 0x01, 0x62, 0x00, 0x01}},
      {Const(integer), {0x06, 0x05, 0xFE, 0xFF, 0xFF, 0xFF, 0x01}},
      {Const(Money(75000)), {0x06, 0x06, 0xF8, 0x24, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01}},
      {Const(XVariant()), {0x06, 0x00, 0x01}},
      {And(Not(AnyField()), Dot(Level(), ToText(Level()))), {0x02, 0x01, 0x03, 0x0A, 0x09, 0x0B, 0x0C, 0x0B}},
      {Bin(Field(eight), Op::opDiv, Const(Bool(false))), {0x04, 0x0C, 0x05, 0x08, 0x00, 0x00, 0x00, 0x01, 0x06, 0x04, 0x00, 0x01}},
  };
  for (const Case& c : cases) {
    const XPtr<CExpression> expression = Expr(c.root);
    for (int layout : {elLayout511, elLayout600}) {
      EXPECT_EQ(Saved(*expression, layout), Block(c.bytes)) << ToUtf8(TextOf(*expression));
      const Loaded loaded = Load(Block(c.bytes));
      ASSERT_TRUE(loaded.ok) << ToUtf8(TextOf(*expression));
      EXPECT_EQ(Saved(*loaded.expression, layout), Block(c.bytes));
    }
  }
  Bytes text = {0x06, 0x03, 0xFF, 0x2C, 0x01, 0x00, 0x00};
  text.insert(text.end(), 300, 'x');
  text.push_back(0x01);
  EXPECT_EQ(Saved(*Expr(Const(Text(longText.c_str()))), elLayout600), Block(text));
  EXPECT_EQ(TextOf(*Load(Block(text)).expression), u"\"" + longText + u"\"");
}

TEST_F(ExprStorage, OptionsAreStoredInverted) {
  CountOptions options;
  options.m_bWholeWord = true;
  const Bytes bytes = Saved(*Expr(Const(Bool(true)), options), elLayout600);
  EXPECT_EQ(bytes[4], 0x01);
  EXPECT_EQ(bytes[5], 0x00);
  const Loaded loaded = Load(bytes);
  EXPECT_FALSE(loaded.expression->GetOptions().m_bCaseSensitive);
  EXPECT_TRUE(loaded.expression->GetOptions().m_bWholeWord);
}

TEST_F(ExprStorage, VariablesDifferBetweenTheLayouts) {
  const XPtr<CExpression> bound = Expr(Var(rate));
  const Bytes as600 = Block({0x08, 0x0C, 0x00, 0x00, 0x00});
  const Bytes as511 = Block({0x06, 0x07, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x04, 0x40, 0x01});
  EXPECT_EQ(Saved(*bound, elLayout600), as600);
  EXPECT_EQ(Saved(*bound, elLayout511), as511);
  const Loaded loaded600 = Load(as600);
  IExprNode* root = RootOf(loaded600);
  ASSERT_EQ(root->GetType(), IExprNode::etVar);
  EXPECT_EQ(static_cast<CExprVarNode*>(root)->GetConstant(), static_cast<XChConstant*>(rate.get()));
  EXPECT_EQ(TextOf(*Load(as511).expression), u"2.5");

  const XPtr<CExpression> level = Expr(Var(u"ABSLEVEL"));
  const Bytes level600 = Block({0x08, 0xFF, 0xFF, 0xFF, 0xFF});
  const Bytes level511 = Block({0x08, 0x08, 0x41, 0x42, 0x53, 0x4C, 0x45, 0x56, 0x45, 0x4C, 0x03, 0x00, 0x00, 0x00});
  EXPECT_EQ(Saved(*level, elLayout600), level600);
  EXPECT_EQ(Saved(*level, elLayout511), level511);
  for (const Bytes& bytes : {level600, level511}) {
    const Loaded loaded = Load(bytes);
    EXPECT_TRUE(loaded.ok);
    EXPECT_EQ(loaded.consumed, bytes.size());
    EXPECT_EQ(static_cast<CExprVarNode*>(RootOf(loaded))->GetId(), CExprVarNode::idAbsLevel);
  }
  // An unknown constant stays an unbound variable with the empty name.
  const Loaded unknown = Load(Block({0x08, 0x63, 0x00, 0x00, 0x00}));
  EXPECT_TRUE(unknown.ok);
  EXPECT_EQ(TextOf(*unknown.expression), u"[$]");
}

TEST_F(ExprStorage, ARoundTripKeepsTheTree) {
  const XPtr<CExpression> tree = Expr(Or(And(Bin(Field(eight), Op::opGT, Bin(Var(u"RELLEVEL"), Op::opMul, Const(Number(1.5)))),
                                             IsTest(seven, CExprIsHiddenNode::hoIsNotHidden)),
                                         Bin(AnyField(), Op::opContains, Const(Text(u"\u00e9t\u00e9")))));
  for (int layout : {elLayout511, elLayout600}) {
    const Loaded loaded = Load(Saved(*tree, layout));
    ASSERT_TRUE(loaded.ok);
    EXPECT_EQ(TextOf(*loaded.expression), TextOf(*tree));
  }
}

TEST_F(ExprStorage, UnstorableConstantsLeaveTheBufferAlone) {
  XVariant object;
  object.SetObject(seven);
  const XPtr<CExpression> tree = Expr(Bin(Field(eight), Op::opEQ, Const(object)));
  EXPECT_THROW(tree->Size600(), CExprGeneralError);
  Bytes buffer(64, 0xCD);
  BYTE* pos = buffer.data();
  EXPECT_THROW(tree->Save600(pos), CExprGeneralError);
  EXPECT_EQ(pos, buffer.data());
  EXPECT_EQ(buffer, Bytes(64, 0xCD));
}

// The bounded save writes only into the length it is given.
TEST_F(ExprStorage, BoundedSaveRefusesAShortBuffer) {
  const XPtr<CExpression> tree = Expr(Bin(Field(eight), Op::opEQ, Const(Text(u"abc"))));
  const Bytes stored = Saved(*tree, elLayout600);
  const long size = static_cast<long>(stored.size());
  for (long length : {0L, size - 1, -1L}) {
    Bytes buffer(stored.size() + 8, 0xCD);
    EXPECT_FALSE(tree->SaveEx(buffer.data(), length)) << length;
    EXPECT_EQ(buffer, Bytes(stored.size() + 8, 0xCD)) << length;
  }
  Bytes buffer(stored.size() + 8, 0xCD);
  ASSERT_TRUE(tree->SaveEx(buffer.data(), size + 8));
  EXPECT_EQ(Bytes(buffer.begin(), buffer.begin() + size), stored);
  EXPECT_EQ(Bytes(buffer.begin() + size, buffer.end()), Bytes(8, 0xCD));
  EXPECT_FALSE(tree->SaveEx(nullptr, size));
}

TEST_F(ExprStorage, UnreadableNodesFailAsTheyShould) {
  // A binary node that fails becomes the constant false.
  Loaded loaded = Load(Block({0x04, 0x00, 0x05, 0x63, 0x00, 0x00, 0x00, 0x01, 0x06, 0x04, 0x01, 0x01}));
  EXPECT_FALSE(loaded.ok);
  EXPECT_TRUE(loaded.expression->IsFalse());
  // Kinds that are no node give an expression without a root.
  for (BYTE kind : {0x00, 0x01, 0x0D, 0xFF}) {
    loaded = Load(Block({kind, 0x55, 0x55}));
    EXPECT_TRUE(loaded.ok);
    EXPECT_EQ(RootOf(loaded), nullptr);
    EXPECT_EQ(loaded.consumed, kHeader.size() + 1);
  }
  // Any other failing node leaves no root.
  loaded = Load(Block({0x07, 0x04, 0x07, 0x00, 0x00, 0x00}));  // no test number 4
  EXPECT_FALSE(loaded.ok);
  EXPECT_EQ(RootOf(loaded), nullptr);
}

TEST_F(ExprStorage, NoBlockGivesNoExpression) {
  bool ok = true;
  const BYTE* pos = nullptr;
  EXPECT_EQ(CExpression::Load(pos, nullptr, &holder, &ok), nullptr);
  EXPECT_FALSE(ok);
  const Bytes bytes = Block({0x0A});
  pos = bytes.data();
  ok = true;
  EXPECT_EQ(CExpression::Load(pos, pos, &holder, &ok), nullptr);
  EXPECT_FALSE(ok);
  Bytes wrongVersion = bytes;
  wrongVersion[1] = 0x01;
  const Loaded loaded = Load(wrongVersion);
  EXPECT_EQ(loaded.expression, nullptr);
  EXPECT_FALSE(loaded.ok);
  EXPECT_EQ(loaded.consumed, wrongVersion.size());
}

// Every cut of a good block fails cleanly, with the position at the end.
TEST_F(ExprStorage, CutBlocksFailCleanly) {
  const Bytes whole = Saved(*Expr(And(IsTest(seven, CExprIsHiddenNode::hoIsHidden), Bin(Field(eight), Op::opEQ, Const(Text(u"abc"))))), elLayout600);
  for (size_t length = 1; length < whole.size(); ++length) {
    const Bytes cut(whole.begin(), whole.begin() + static_cast<long>(length));
    const Loaded loaded = Load(cut);
    EXPECT_FALSE(loaded.ok) << length;
    EXPECT_EQ(loaded.consumed, cut.size()) << length;
    EXPECT_EQ(loaded.expression == nullptr, length <= kHeader.size()) << length;
  }
}

// Lengths are checked against what remains before anything is allocated or read.
TEST_F(ExprStorage, DamagedLengthsAndDepthsFailCleanly) {
  const Bytes damaged[] = {
      Block({0x06, 0x03, 0xFF, 0xFB, 0xFF, 0xFF, 0xFF, 0x01}),                    // negative narrow length
      Block({0x06, 0x03, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 0x01}),                    // 2^31 - 1 characters
      Block({0x06, 0x03, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0xFF, 0xFF}),  // negative wide length
      Block({0x06, 0x03, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x05, 0x61, 0x00}),        // wide text cut short
      Block({0x06, 0x01, 0x00}),                                                  // an object constant
      Block({0x08, 0x08, 0x41, 0x42, 0x53, 0x4C}),                                // a level name cut short
  };
  for (const Bytes& bytes : damaged) {
    const Loaded loaded = Load(bytes);
    EXPECT_FALSE(loaded.ok);
    EXPECT_EQ(RootOf(loaded), nullptr);
    EXPECT_EQ(loaded.consumed, bytes.size());
  }
  // An operator byte that is no operator is damage, for the binary and the logical node alike.
  const Loaded oper = Load(Block({0x04, 0x0D, 0x0A, 0x0A}));
  EXPECT_FALSE(oper.ok);
  EXPECT_TRUE(oper.expression->IsFalse());
  const Loaded logical = Load(Block({0x02, 0x02, 0x06, 0x04, 0x01, 0x01, 0x06, 0x04, 0x01, 0x01}));
  EXPECT_FALSE(logical.ok);
  EXPECT_EQ(RootOf(logical), nullptr);
  // Nesting deeper than any real expression is refused instead of exhausting the stack.
  Bytes deep(200000, 0x03);
  deep.push_back(0x0B);
  const Loaded nested = Load(Block(deep));
  EXPECT_FALSE(nested.ok);
  EXPECT_EQ(RootOf(nested), nullptr);
  Bytes fine(CExprReader::kMaxDepth - 1, 0x03);
  fine.push_back(0x0B);
  EXPECT_TRUE(Load(Block(fine)).ok);
  // Past the limit nothing more is read: binary nodes that would go on taking field nodes as their
  // right operands, one failed node after another, leave the rest of the block alone.
  Bytes past(2 * CExprReader::kMaxDepth, 0x04);
  for (int i = 0; i < CExprReader::kMaxDepth; ++i) past.insert(past.end(), {0x05, 0x07, 0x00, 0x00, 0x00, 0x01});
  holder.m_asked = 0;
  const Loaded cut = Load(Block(past));
  EXPECT_FALSE(cut.ok);
  EXPECT_EQ(holder.m_asked, 0);
}

}  // namespace
