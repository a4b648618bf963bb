#pragma once
// `auxLines`: lines that join an edge of one box to an edge of another, beside the hierarchy's
// own connectors.
namespace ZT4_WRITE {

class MarkupWriteContext;

bool WriteAuxLines(MarkupWriteContext& context);

}  // namespace ZT4_WRITE

namespace ZT4 {

class CReadContext;

void ReadAuxLines(CReadContext& context);

}  // namespace ZT4
