// A value as one line of text: ISO dates and times, shortest round-trip numbers, blobs as
// their byte count. Used by the command line and by tests.
#pragma once

#include "reference/cds_value.h"

#include <QString>

namespace qimtara::reference {

QString valueText(const Value& value);

} // namespace qimtara::reference
