// The rows a hunt prints, as an aligned table or one JSON object a line, and the reading of
// either form back (hunt-merge).
#pragma once

#include "hunt/hunt_options.h"
#include "hunt/hunt_row.h"

#include <QByteArray>
#include <vector>

namespace qimtara::hunt {

// {"a":1,"b":-61,"c":971,"run":71,"distinct":40,"overflow":false}, no line feed.
QByteArray jsonRow(const HuntRow& row);

// Every line, each ending in a line feed; the text form starts with a header line.
QByteArray formatRows(const std::vector<HuntRow>& rows, RowFormat format);

enum class LineKind {
    Row,
    Skip, // a blank line or the text form's header
    Bad,
};

// One line of either form.
LineKind readRowLine(QByteArrayView line, HuntRow& row);

} // namespace qimtara::hunt
