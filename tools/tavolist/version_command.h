#pragma once

namespace tavo {

// `tavolist --version`: the program's version line and legal notice, as the
// viewer's about box reads them from the version table. Always 0.
int runVersion();

} // namespace tavo
