// First on the data library's include path: every Qt Widgets header includes this one, so a widget
// include below the views stops the build here.
#error "A widget header in the data library: widgets belong to the interface library (views/, the shell)"
