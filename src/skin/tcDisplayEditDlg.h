// tcDisplayEditDlg: the small frameless entry dialog of displays and combos (value, units, Ok, Cancel).
#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;

class tcDisplayEditDlg : public QDialog
{
    Q_OBJECT
public:
    tcDisplayEditDlg(QWidget* parent, const QString& units, const QString& pattern);

    // Runs the dialog modally with its top-left corner at (x, y) of the parent widget. Returns true
    // when the operator accepted a non-empty text, stored in *text.
    static bool ask(QWidget* parent, const QString& units, const QString& pattern, int x, int y,
                    QString* text);

    QString m_units;
    QString m_pattern;
    QLineEdit* m_edit; // child widgets, owned by the dialog
    QLabel* m_units_label;
    QPushButton* m_ok;
    QPushButton* m_cancel;
};
