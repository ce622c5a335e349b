// The preset transfer progress window.
#include "presets/tcGrabPushProgress.h"

#include <QLabel>
#include <QProgressBar>
#include <QSpacerItem>
#include <QVBoxLayout>

tcGrabPushProgress::tcGrabPushProgress(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_bar(new QProgressBar(this)), m_label(new QLabel(this))
{
    setWindowTitle("Preset Transfer");
    setWindowModality(Qt::ApplicationModal);
    setSizeGripEnabled(true);
    m_bar->setRange(0, 100);
    m_bar->setValue(0);
    m_bar->setTextVisible(true);
    m_bar->setOrientation(Qt::Horizontal);
    m_bar->setAlignment(Qt::AlignLeft);
    m_label->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);

    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(6);
    layout->setContentsMargins(9, 9, 9, 9);
    layout->addWidget(m_bar);
    layout->addWidget(m_label);
    auto* spacers = new QHBoxLayout;
    spacers->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Expanding));
    spacers->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Expanding));
    layout->addLayout(spacers);

    // The window starts at 305 × 110, or larger if the layout needs it; the next lines then fix
    // the height at 75.
    resize(QSize(305, 110).expandedTo(minimumSizeHint()));
    setMinimumSize(16, 75);
    setMaximumHeight(75);
    resize(width(), 75);
}

void tcGrabPushProgress::set_progress(int i, int n, const QString& text)
{
    // Example: the 3rd of 8 presets (i = 2) shows 25 %.
    m_percent = n > 0 ? i * 100 / n : 0;
    m_text = text;
    // The values are always stored. The screen is updated on the first call, and afterwards only
    // once kShowEveryMs has passed; a skipped update appears with the next call that passes.
    if (m_shown.isValid() && m_shown.elapsed() < kShowEveryMs)
        return;
    m_bar->setValue(m_percent);
    m_label->setText(m_text);
    // The timer restarts only when values are actually shown.
    m_shown.start();
}

int tcGrabPushProgress::percent() const
{
    return m_percent;
}

QString tcGrabPushProgress::text() const
{
    return m_text;
}
