// tcGrabPushProgress: the "Preset Transfer" progress window shown while several presets move between the
// console and the unit. It does not block; the transfer waits keep it painted.
#pragma once

#include <QDialog>
#include <QElapsedTimer>

class QLabel;
class QProgressBar;

class tcGrabPushProgress : public QDialog
{
    Q_OBJECT
public:
    explicit tcGrabPushProgress(QWidget* parent = nullptr);

    // Bar at i * 100 / n (0 when n is 0), label text. The window shows the newest values at most every
    // kShowEveryMs: redrawing it for each of 80 quick reads took twice as long as the reads themselves.
    void set_progress(int i, int n, const QString& text);
    static constexpr int kShowEveryMs = 40;

    int percent() const;
    QString text() const;

private:
    QProgressBar* m_bar;
    QLabel* m_label;
    int m_percent = 0;
    QString m_text;
    QElapsedTimer m_shown; // since the values were last put on screen
};
