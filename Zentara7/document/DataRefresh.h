#pragma once
// Whether a project can be refreshed from the data source it was imported from: the import left
// the source's hierarchy in the project's information, the project still holds it, and the
// hierarchy's refresh information names the adapter that read the source. A project a stored
// shortcut made stays refreshable only while that shortcut is in the settings database as the
// import that made it.
class XProject;
class XZTDbMgr;

bool IsProjectRefreshable(XProject* project, XZTDbMgr* database);
