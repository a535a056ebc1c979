#pragma once
// The wide menu editor of one event (`LsEventMenu`), declared with the narrow one.

#include "views/pages/Customer/CustoEvent/EventMenu/event_menu.h"
