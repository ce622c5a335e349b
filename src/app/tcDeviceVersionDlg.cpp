// The version dialog: "Querying version info..." until the unit answers, then its three lines.
#include "app/tcDeviceVersionDlg.h"

#include "link/tcVersionRecord.h"

#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

tcDeviceVersionDlg::tcDeviceVersionDlg(QWidget* parent, const tcVersionRecord& record)
    : QDialog(parent), m_record(record)
{
    setWindowTitle("Processor Version");
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    m_version = new QLabel(this);
    m_version->setObjectName("label_version");
    QFont bold("MS Shell Dlg", 11);
    bold.setWeight(QFont::Bold); // weight 75 of the old scale
    m_version->setFont(bold);
    m_text1 = new QLabel("Querying version info...", this);
    m_text1->setObjectName("label_text1");
    m_text3 = new QLabel(this);
    m_text3->setObjectName("label_text3");
    m_close = new QPushButton("Close", this);
    m_close->setObjectName("closeButton");
    connect(m_close, &QPushButton::clicked, this, &QDialog::accept);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_close);
    setMinimumWidth(280); // the title stays whole in the window frame
    auto* all = new QVBoxLayout(this);
    all->addWidget(m_version);
    all->addWidget(m_text1);
    all->addWidget(m_text3);
    all->addLayout(buttons);
}

void tcDeviceVersionDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!parentWidget())
        return;
    // Centred on the parent, but never closer than 50 pixels to the screen's top or left edge.
    QRect r = frameGeometry();
    const QRect p(parentWidget()->mapToGlobal(QPoint(0, 0)), parentWidget()->size());
    r.moveCenter(p.center());
    move(qMax(r.left(), 50), qMax(r.top(), 50));
}

void tcDeviceVersionDlg::slot_recv_version()
{
    const tcVersionFields f = m_record.fields();
    m_version->setText(QString::asprintf("Version: %d.%d.%d", f.major, f.minor, f.build));
    m_text1->setText(QString::fromLatin1(f.text1));
    m_text3->setText(QString::fromLatin1(f.text3));
    m_text3->setVisible(f.text3[0] != 0);
}
