#pragma once
// What every page gives the keyboard without asking, installed once for the application:
//  - a scrolling pane (QScrollArea) is no Tab stop of its own: it shows no focus and does
//    nothing with it; the controls in it are the stops;
//  - a control that Tab (or Shift+Tab) gives the focus is scrolled into view in every pane
//    that holds it, so the user sees where the focus landed; a pane's first control brings its
//    top into view too, its last control its bottom;
//  - a multi-line text field takes Tab as a move to the next control, not as a character.

namespace zestiva {

void installKeyboardReach();

}  // namespace zestiva
