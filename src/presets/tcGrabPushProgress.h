// tcGrabPushProgress: the "Preset Transfer" progress window shown while several presets move between the
// console and the unit. It does not block; the transfer waits keep it painted.
#pragma once

#include <QDialog>

class QLabel;
class QProgressBar;

class tcGrabPushProgress : public QDialog
{
    Q_OBJECT
public:
    explicit tcGrabPushProgress(QWidget* parent = nullptr);

    // Bar at i * 100 / n (0 when n is 0), label text.
    void set_progress(int i, int n, const QString& text);

    int percent() const;
    QString text() const;

private:
    QProgressBar* m_bar;
    QLabel* m_label;
};
