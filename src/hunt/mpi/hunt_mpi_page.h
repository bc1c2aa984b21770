// qimtara-hunt-mpi's documentation: --help and the man page, from the hunt's own option list.
#pragma once

#include "manual/help_page.h"

namespace qimtara::hunt {

manual::HelpPage huntMpiPage();

} // namespace qimtara::hunt
