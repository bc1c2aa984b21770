// qimtara-cli's own documentation, written from the registered commands: the --help texts, the man
// page and the bash completion script.
#pragma once

#include "cli/command_registry.h"
#include "manual/help_page.h"

namespace qimtara::cli {

// qimtara-cli --help: the commands, one line each, and the global options.
manual::HelpPage overviewPage();

// qimtara-cli COMMAND --help: the command's usage, what it does, its options, an example and its
// exit statuses.
manual::HelpPage commandPage(const CliCommand& command);

// The man page's content: the overview with every command in full, the files and the statuses.
manual::HelpPage manualPage();

// A bash script that completes the command names, each command's options and their values.
QString bashCompletion();

} // namespace qimtara::cli
