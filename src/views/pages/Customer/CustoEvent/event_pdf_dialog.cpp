#include "views/pages/Customer/CustoEvent/event_card_dialogs.h"

#include "platform/notices.h"

namespace zestiva {

// Until this document is built the card says so instead of printing nothing.
void showEventPdfDialog(QWidget *, const EventCardDocument &) { Notices::notice(QStringLiteral("This document is not available yet")); }

}  // namespace zestiva
