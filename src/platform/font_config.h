#pragma once
// The system's font configuration (fontconfig: its XML files and the caches of every font folder)
// takes several milliseconds to read, and the toolkit reads it when the first text is laid out.
// startFontConfigLoad() reads it on a thread of its own while the application object is made;
// awaitFontConfigLoad() waits for that read, and comes before the first use of a font. The
// configuration read is the one the toolkit would read itself.

namespace zestiva {

void startFontConfigLoad();
void awaitFontConfigLoad();

}  // namespace zestiva
