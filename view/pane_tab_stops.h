#pragma once

class QPlainTextEdit;

namespace tavo {

// The lists are laid out for a tab stop every 8 characters of a fixed-pitch
// font. Sets the pane's tab stops so, now and each time its font changes.
void keepTabStopsEveryEightColumns(QPlainTextEdit& pane);

} // namespace tavo
