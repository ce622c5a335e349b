// tcDisplayEditDlg: fixed 95 x 32 layout, entry validated against the pattern, placed under its owner.
#include "skin/tcDisplayEditDlg.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

tcDisplayEditDlg::tcDisplayEditDlg(QWidget* parent, const QString& units, const QString& pattern)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), m_units(units), m_pattern(pattern)
{
    // The top row of 16 pixels holds the 65 pixel edit and the 30 pixel units label; the bottom
    // row holds Ok (40) and Cancel (55), which together fill 95 x 32.
    resize(95, 32);
    m_edit = new QLineEdit(this);
    m_edit->setGeometry(0, 0, 65, 16);
    // The validator refuses input that cannot lead to a match of the pattern; as a child of the
    // edit it is deleted with it.
    m_edit->setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), m_edit));
    m_units_label = new QLabel(units, this);
    m_units_label->setGeometry(65, 0, 30, 16);
    m_ok = new QPushButton(QStringLiteral("Ok"), this);
    m_ok->setGeometry(0, 16, 40, 16);
    // As the default button, Ok is pressed by Enter.
    m_ok->setDefault(true);
    m_cancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_cancel->setGeometry(40, 16, 55, 16);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

bool tcDisplayEditDlg::ask(QWidget* parent, const QString& units, const QString& pattern, int x, int y,
                           QString* text)
{
    tcDisplayEditDlg dlg(parent, units, pattern);
    // The dialog is a top-level window, so (x, y) of the parent is mapped to screen coordinates;
    // without a parent it is used as given.
    dlg.move(parent ? parent->mapToGlobal(QPoint(x, y)) : QPoint(x, y));
    if (dlg.exec() != QDialog::Accepted)
        return false;
    *text = dlg.m_edit->text();
    // An accepted empty text still returns false, and *text is set to it.
    return !text->isEmpty();
}
