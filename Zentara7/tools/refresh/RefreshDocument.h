#pragma once
// The refresh of an open chart document: its project is refreshed as one step of the document's
// history, which is taken back when the refresh fails or is stopped; the views keep their zoom.
class CZentaraDoc;

bool DoRefreshDocument(CZentaraDoc& document, bool interactive);
