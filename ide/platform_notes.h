// Without a window the IDE draws on Qt's offscreen platform, which says on stderr each time
// a window asks for something it does not do, and Qt notes a missing runtime directory. Those
// notes are not the user's business.
#pragma once

namespace oriel::ide {

// From now on Qt's notes about what its platform plugin does not support and about a missing
// runtime directory are dropped; every other Qt message goes where it went before.
void DropPlatformPluginNotes();

} // namespace oriel::ide
