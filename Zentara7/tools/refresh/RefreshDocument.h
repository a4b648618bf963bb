#pragma once
// The refresh of an open chart document: a copy of its project is refreshed and takes the
// project's place only when the whole refresh succeeded; the views keep their zoom.
class CZentaraDoc;

bool DoRefreshDocument(CZentaraDoc& document, bool interactive);
