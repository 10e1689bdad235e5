#pragma once

namespace tavo {

// Roles a screen reader can speak for the Qt controls that have none it
// knows: a splitter's handle, Qt's "grip", reads as an unknown object over
// AT-SPI; it is given the separator's role, the divider of two panes, as
// other toolkits give theirs. Installed once; later calls do nothing.
void installAccessibleRoles();

} // namespace tavo
