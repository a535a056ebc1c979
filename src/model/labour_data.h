#pragma once
// The cook agency and labour agency records live with the other small masters.
#include "model/master_records.h"
