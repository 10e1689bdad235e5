#pragma once

class QWidget;

namespace tavo {

// Moves a shown window so that its frame is centred on its screen.
void centreOnScreen(QWidget& window);

} // namespace tavo
