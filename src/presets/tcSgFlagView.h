// The SG flag view: the preset type (sg_flag) of several presets, each as its text in its colour.
#pragma once

#include <QColor>
#include <QDialog>
#include <QList>
#include <QPair>
#include <QString>

class QTreeWidget;

using tcSgFlagRows = QList<QPair<QString, int>>; // (label, sg_flag)

// "Legacy Preset", "Factory Preset", "GUI Pro Tweeked", "GUI Lite mapver=%d" (1 .. 4095),
// "Unknown flag type", and their colours.
QString sg_flag_text(int sg_flag);
QColor sg_flag_colour(int sg_flag);

class tcSgFlagViewDlg : public QDialog
{
    Q_OBJECT
public:
    tcSgFlagViewDlg(QWidget* parent, const tcSgFlagRows& rows);
    QTreeWidget* tree() const { return m_tree; }

private:
    QTreeWidget* m_tree;
};

// Shows the view modally.
void show_sg_flag_view(QWidget* parent, const tcSgFlagRows& rows);
