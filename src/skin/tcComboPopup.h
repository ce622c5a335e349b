// tcComboPopup: the drop-down list window of a DROP combo.
#pragma once

#include <QFrame>

class tcGuiCombo;

class tcComboPopup : public QFrame
{
    Q_OBJECT
public:
    explicit tcComboPopup(tcGuiCombo* combo, QWidget* parent = nullptr);

    tcGuiCombo* m_combo; // the combo that owns this popup
};
