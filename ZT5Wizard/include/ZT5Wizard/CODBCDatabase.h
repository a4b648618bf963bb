#pragma once
// The import engine's ODBC database, shared by the ODBC adapter and the connection wizard. The
// platform's open already connects without a prompt (no driver here has one), gives false when the
// driver connected nothing and throws CDBException with the driver's text otherwise, and the
// connection is closed when the object goes; so this class adds nothing to it.
#include "platform/Database.h"

class CODBCDatabase : public CDatabase {};
