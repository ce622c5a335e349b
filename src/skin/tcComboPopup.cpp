// tcComboPopup: construction as a popup window with mouse tracking.
#include "skin/tcComboPopup.h"

tcComboPopup::tcComboPopup(tcGuiCombo* combo, QWidget* parent) : QFrame(parent, Qt::Popup), m_combo(combo)
{
    setMouseTracking(true);
}
