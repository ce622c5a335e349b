// What the preset library tests share: a console context with its folders in a temporary directory, the
// stand-in unit on a loopback address of its own with a logged-in link, and a small pane that records what
// is pasted into it. Messages are answered by the console's answer table (common/prompt_answers.h), the
// other modal dialogs with tcModalAnswer (common/modal_answer.h).
#pragma once

#include "admin/tcDeviceList.h"
#include "common/modal_answer.h"
#include "common/prompt_answers.h"
#include "common/test_app.h"
#include "core/tcAppContext.h"
#include "link/tcApIface.h"
#include "model/tcPresetList.h"
#include "presets/tcPDlgListBox.h"
#include "sim/tcEventWait.h"
#include "sim/tcUnitProcess.h"
#include "storage/tcConfigStore.h"
#include "storage/tcSgMaps.h"

#include <QApplication>
#include <QDropEvent>
#include <QMenuBar>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

// The console side of a test: context, folders, store, and (on demand) the unit and the link.
class tcTestConsole
{
public:
    // Each suite's unit listens on this address (port chosen free), apart from a running console's unit.
    static constexpr char kUnitAddress[] = "127.0.16.1";

    tcTestConsole() : ctx(QStringList(), (test_app(), m_dir.path()))
    {
        // The console's messages and questions go to the test's answer table.
        ctx.prompt = &answers;
        ctx.tables->grabber.set_link_source([this] { return ctx.link; });
        ctx.tables->pusher.set_link_source([this] { return ctx.link; });
        QObject::connect(&ctx.tables->hub, &tcLinkHub::sig_connect_accepted, [this] { ++m_accepted; });
        QObject::connect(&ctx.tables->hub, &tcLinkHub::sig_recv_version, [this] { ++m_versions; });
        // What the connection lifecycle records when the link drops: no longer logged in, and a transfer
        // waiting for the unit stops waiting.
        QObject::connect(
            &ctx.tables->hub, &tcLinkHub::sig_link_status, &ctx.tables->hub,
            [this](int status) {
                if (status != TCP_STATUS_DISCONNECTED)
                    return;
                ctx.status.set_connection_state(tcAppStatus::kOffline);
                ctx.tables->grabber.set_done();
                ctx.tables->pusher.set_done();
            },
            Qt::QueuedConnection);
    }
    ~tcTestConsole() { go_offline(); }

    // Starts the unit and logs in; true once the whole picture (presets included) has arrived.
    bool go_online(const std::vector<std::string>& unit_args = {})
    {
        std::vector<std::string> args = {"--listen", unit_address};
        args.insert(args.end(), unit_args.begin(), unit_args.end());
        std::string error;
        if (!m_unit.start(std::string(SONDREL_STAGE_DIR) + "/sondrel-unit", args, error)) {
            ADD_FAILURE() << error;
            return false;
        }
        return log_in();
    }
    // A new link to the running unit (after it dropped the last one) and a login, as the lifecycle makes
    // them; true once the whole picture has arrived.
    bool log_in()
    {
        ctx.link = nullptr;
        m_link.reset(); // the unit takes one console at a time
        ctx.status.set_connection_state(tcAppStatus::kConnecting);
        m_accepted = 0;
        m_versions = 0;
        m_link = std::make_unique<tcApIface>(unit_address, m_unit.port(), tcQTcpCallbacks{},
                                             ctx.tables->context());
        ctx.link = m_link.get();
        if (!wait_for_event([&] { return m_link->is_connected(); }))
            return false;
        m_link->send_connect(0);
        if (!wait_for_event([&] { return m_accepted > 0; }))
            return false;
        ctx.login_generation = m_link->generation();
        // The unit answers in order: the version reply comes after the last frame of the picture.
        m_link->request_version();
        if (!wait_for_event([&] { return m_versions > 0; }))
            return false;
        // What the connection lifecycle records once logged in.
        ctx.status.set_online(true);
        ctx.status.set_connection_state(tcAppStatus::kOnline);
        return true;
    }
    void go_offline()
    {
        ctx.status.set_connection_state(tcAppStatus::kIdle);
        ctx.link = nullptr;
        m_link.reset();
        m_unit.stop();
    }

    // One round trip to the unit: every request sent before it has been answered when it returns.
    bool sync()
    {
        SETTINGS scratch;
        return ctx.tables->grabber.grab_preset(0, &scratch) == 0;
    }

    // A round trip that needs no preset read: the version reply follows everything asked before it.
    bool version_round_trip()
    {
        const int before = m_versions;
        if (!ctx.link)
            return false;
        ctx.link->request_version();
        return wait_for_event([&] { return m_versions > before; });
    }

    tcPresetSummary& row(int slot) { return *ctx.tables->directory.row(slot); }
    // A directory row set by hand, for tests that need no unit.
    void set_row(int slot, const char* name, uint8_t lock)
    {
        tcPresetSummary s;
        s.set_name(name);
        s.used = 1;
        s.lock = lock;
        *ctx.tables->directory.row(slot) = s;
    }
    QString root() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir; // the documents folder: constructed before the context that creates folders in it

public:
    // Answers what the code under test asks through the context's prompt, and records every message.
    tcPromptAnswers answers;
    tcAppContext ctx;
    tcUnitProcess m_unit;
    // The unit's loopback address; a suite may give its own before go_online.
    const char* unit_address = kUnitAddress;

private:
    std::unique_ptr<tcApIface> m_link;
    std::atomic<int> m_accepted{0}, m_versions{0};
};

// A pane for tests: three rows; records what is pasted or dropped into it and how often it took the menu bar.
class tcTestPane : public tcPDlgListBox
{
public:
    explicit tcTestPane(bool online = true) : tcPDlgListBox(nullptr, online)
    {
        setColumnCount(1);
        for (const char* name : {"one", "two", "three"})
            addTopLevelItem(new QTreeWidgetItem(QStringList{name}));
        m_copy = context_menu()->addAction("Copy");
    }

    void fill_menu_bar(QMenuBar* bar) override
    {
        ++menu_fills;
        bar->addMenu("&File")->addAction(m_copy);
    }
    void selection_keys(QStringList& keys) override
    {
        for (QTreeWidgetItem* item : selectedItems())
            keys << item->text(0);
    }
    void load_presets(const QStringList& keys, tcPresetList& out) override
    {
        out.clear();
        for (const QString& key : keys) {
            tcPresetSummary s;
            s.set_name(key);
            out.append(s, nullptr);
        }
    }
    void paste_presets(tcPresetList& list) override { record(list, -1); }
    void paste_presets_at(tcPresetList& list, int row) override { record(list, row); }
    void slot_copy() override {}
    void slot_paste() override {}

    int menu_fills = 0;
    int pastes = 0;
    int pasted_row = -2;
    QStringList pasted_names;
    std::vector<uint32_t> pasted_crcs; // checksum of each pasted set, as computed here

private:
    void record(tcPresetList& list, int row)
    {
        ++pastes;
        pasted_row = row;
        pasted_names.clear();
        pasted_crcs.clear();
        for (int i = 0; i < list.count(); ++i) {
            tcPresetListItem* item = list.item(i);
            pasted_names << item->summary.name_qstring();
            uint32_t crc = 0;
            uint16_t count = 0;
            item->settings->checksum_main(crc, count);
            pasted_crcs.push_back(crc);
        }
    }

    QAction* m_copy;
};

inline QPoint row_centre(QTreeWidget* tree, int row)
{
    return tree->visualItemRect(tree->topLevelItem(row)).center();
}

// Enter, move and (when drop) drop at a point of a pane's viewport, as a pointer dragging over it would
// deliver them: Qt hands a drop only to the widget that took the enter and move before it.
inline void send_drag(QWidget* viewport, QMimeData* data, const QPoint& at, bool drop)
{
    QDragEnterEvent enter(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &enter);
    QDragMoveEvent move(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &move);
    if (drop) {
        QDropEvent dropped(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &dropped);
    }
}
