// Error box text rule.
#include "platform/error_text.h"

namespace qimtara {

QString errorBoxText(const QString& message)
{
    if (!message.isEmpty() && message.back().unicode() > u'.')
        return message + u'.';
    return message;
}

} // namespace qimtara
