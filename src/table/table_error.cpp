// The one error of lsection-table.
#include "table/table_error.h"

void refuse(const std::string& message) { throw TableError{message}; }
