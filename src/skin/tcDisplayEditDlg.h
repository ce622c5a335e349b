// tcDisplayEditDlg: the small frameless entry dialog of displays and combos (value, units, Ok, Cancel).
#pragma once

#include <QDialog>
#include <QString>

class tcDisplayEditDlg : public QDialog
{
    Q_OBJECT
public:
    tcDisplayEditDlg(QWidget* parent, const QString& units, const QString& pattern);

    QString m_units;
    QString m_pattern;
};
