// tcDisplayEditDlg: construction.
#include "skin/tcDisplayEditDlg.h"

tcDisplayEditDlg::tcDisplayEditDlg(QWidget* parent, const QString& units, const QString& pattern)
    : QDialog(parent), m_units(units), m_pattern(pattern)
{}
