#pragma once
// The master screens' old place of the card and symbol pieces, kept until they include
// views/widget/expand_tile.h themselves.

#include "consts/glyphs.h"
#include "views/widget/expand_tile.h"
