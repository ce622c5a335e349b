// The connection lifecycle against the stand-in unit, without a main window: on-line mode, the login with
// its password retry, the status texts, link loss, meters, the preset-modified check, the version and
// password dialogs. Each test's unit listens on a loopback address of its own, on the console's port.
#include "admin/tcDeviceEntry.h"
#include "admin/tcDeviceList.h"
#include "admin/tcPswdChecksum.h"
#include "admin/tcPswdEntryDlg.h"
#include "app/tcConnection.h"
#include "app/tcDeviceVersionDlg.h"
#include "base/tcLog.h"
#include "core/tcAppContext.h"
#include "link/tcApIface.h"
#include "sim/tcEventWait.h"
#include "sim/tcUnitProcess.h"
#include "storage/tcConfigStore.h"

#include <gtest/gtest.h>

#include "common/modal_answer.h"
#include "common/prompt_answers.h"
#include "common/test_app.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

namespace {

const std::string kUnit = std::string(SONDREL_STAGE_DIR) + "/sondrel-unit";

// Everything the console writes to its debug output and diagnostic log during a test.
QString g_logged;
void capture_debug(QtMsgType, const QMessageLogContext&, const QString& text)
{
    g_logged += text + "\n";
}

// A listener on address:55901 that never accepts nor answers: the kernel completes connections into its
// backlog, so the console connects to a unit that stays silent.
class SilentUnit
{
public:
    explicit SilentUnit(const char* address)
    {
        m_fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        int on = 1;
        ::setsockopt(m_fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof(on));
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(kUnitPort);
        ::inet_pton(AF_INET, address, &a.sin_addr);
        m_ok = ::bind(m_fd, reinterpret_cast<sockaddr*>(&a), sizeof(a)) == 0 && ::listen(m_fd, 4) == 0;
    }
    ~SilentUnit() { ::close(m_fd); }
    bool ok() const { return m_ok; }

private:
    int m_fd = -1;
    bool m_ok = false;
};

class ConnectionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        test_app();
        g_logged.clear();
        // The diagnostic log "skin.log" goes to the working directory: this test's own folder.
        m_old_cwd = QDir::currentPath();
        QDir::setCurrent(m_dir.path());
        make_context();
    }
    void TearDown() override
    {
        m_conn.reset();
        m_unit.stop();
        m_ctx.reset();
        QDir::setCurrent(m_old_cwd);
    }

    // A run's application-wide objects over this test's data folder; a second call is the next start.
    void make_context()
    {
        m_conn.reset();
        m_ctx.reset();
        m_ctx = std::make_unique<tcAppContext>(QStringList{"sondrel"}, m_dir.path());
        m_ctx->prompt = &m_answers;
    }
    void add_device(const char* address)
    {
        if (m_ctx->devices->find("unit") >= 0) {
            device()->set_address(address);
            device()->save();
            return;
        }
        auto entry = std::make_unique<tcDeviceEntry>("unit", m_ctx->folders.maps);
        entry->set_address(address);
        m_ctx->devices->add(std::move(entry));
        m_ctx->devices->find("unit");
        m_ctx->config->set_string("DEVICE", "name", "unit");
    }
    tcDeviceEntry* device() const { return m_ctx->devices->selected(); }

    void start_unit(const char* address, std::vector<std::string> args = {})
    {
        m_unit.set_log_file(m_dir.filePath("unit.log").toStdString());
        std::vector<std::string> all = {"--listen", address, "--port", std::to_string(kUnitPort),
                                        "--verbose"};
        all.insert(all.end(), args.begin(), args.end());
        std::string error;
        ASSERT_TRUE(m_unit.start(kUnit, all, error)) << error;
    }
    // How often the unit's log holds text.
    int unit_log_count(const char* text) const
    {
        QFile f(m_dir.filePath("unit.log"));
        if (!f.open(QIODevice::ReadOnly))
            return 0;
        return static_cast<int>(f.readAll().count(text));
    }

    // The connection with the test's hooks; every change of state and status text is recorded.
    void make_connection(tcConnectionHooks hooks = {})
    {
        if (!hooks.show_meters)
            hooks.show_meters = [this](const uint8_t*) { ++m_meter_blocks; };
        m_conn = std::make_unique<tcConnection>(*m_ctx, std::move(hooks));
        m_conn->wire_to_self();
        m_states.clear();
        m_texts.clear();
        m_last_state = m_ctx->status.connection_state();
        m_last_text = m_ctx->status.status_text().toStdString();
        QObject::connect(&m_ctx->status, &tcAppStatus::sig_changed, m_conn.get(), [this] {
            const tcAppStatus& s = m_ctx->status;
            if (m_last_state != s.connection_state())
                m_states.push_back(m_last_state = s.connection_state());
            if (m_last_text != s.status_text().toStdString())
                m_texts.push_back(m_last_text = s.status_text().toStdString());
        });
    }
    bool wait_status(const char* text, int timeout_ms = 10000)
    {
        return wait_for_event([&] { return m_ctx->status.status_text() == text; }, timeout_ms);
    }
    // On line and logged in, with the unit's whole picture mirrored (the version reply comes after it).
    void go_online()
    {
        m_conn->set_online(true);
        ASSERT_TRUE(wait_status("Online"));
        bool answered = false;
        auto c = QObject::connect(&m_ctx->tables->hub, &tcLinkHub::sig_recv_version, m_conn.get(),
                                  [&] { answered = m_ctx->tables->version.fields().major != 0; });
        m_conn->link()->request_version();
        ASSERT_TRUE(wait_for_event([&] { return answered; }));
        QObject::disconnect(c);
    }

    QTemporaryDir m_dir;
    QString m_old_cwd;
    tcUnitProcess m_unit;
    tcPromptAnswers m_answers; // the connection's messages and questions
    std::unique_ptr<tcAppContext> m_ctx;
    std::unique_ptr<tcConnection> m_conn;
    std::vector<int> m_states;
    std::vector<std::string> m_texts;
    int m_last_state = 0;
    std::string m_last_text;
    int m_meter_blocks = 0;
};

} // namespace

TEST_F(ConnectionTest, GoodLoginGoesTryingPendingOnlineAndAsksForMetersOnce)
{
    add_device("127.0.131.1");
    start_unit("127.0.131.1", {"--panel"});
    make_connection();
    go_online();
    EXPECT_EQ(m_states, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(m_texts, (std::vector<std::string>{"Trying..", "Pending", "Online"}));
    EXPECT_EQ(m_ctx->config->get_int("OPTIONS", "ONLINE", 0), 1);
    EXPECT_EQ(unit_log_count("rx CONNECT_MSG"), 1);

    // Meters stream in and reach the display through the meter timer.
    ASSERT_TRUE(wait_for_event([&] {
        m_conn->meter_tick();
        return m_meter_blocks >= 3;
    }));
    EXPECT_EQ(unit_log_count("rx METER_REQ_MSG"), 1);

    // Ping and a lost connection: a new login asks for meters once more, and only once.
    m_conn->ping_tick();
    std::string answer;
    ASSERT_TRUE(m_unit.panel("drop", answer));
    ASSERT_TRUE(wait_for_event([&] { return unit_log_count("rx CONNECT_MSG") == 2; }));
    ASSERT_TRUE(wait_status("Online"));
    ASSERT_TRUE(wait_for_event([&] { return unit_log_count("rx METER_REQ_MSG") == 2; }));
    EXPECT_EQ(unit_log_count("rx PING_MSG"), 1);
}

TEST_F(ConnectionTest, MeterBlocksAreShownOnlyWhileOnline)
{
    add_device("127.0.131.2");
    start_unit("127.0.131.2");
    make_connection();
    go_online();
    ASSERT_TRUE(wait_for_event([&] { return m_ctx->tables->meters.has_new_block(); }));
    m_ctx->status.set_connection_state(tcAppStatus::kPending);
    m_conn->meter_tick();
    EXPECT_EQ(m_meter_blocks, 0);
    // The block that came while not logged in is dropped, not shown later.
    EXPECT_FALSE(m_ctx->tables->meters.has_new_block());
    m_ctx->status.set_connection_state(tcAppStatus::kOnline);
    ASSERT_TRUE(wait_for_event([&] {
        m_conn->meter_tick();
        return m_meter_blocks == 1;
    }));
}

TEST_F(ConnectionTest, RejectedLoginAnsweredAndRememberedConnectsWithoutPromptNextStart)
{
    add_device("127.0.131.3");
    start_unit("127.0.131.3", {"--password", "secret"});
    QtMessageHandler old_handler = qInstallMessageHandler(capture_debug);
    tc_set_log_debug(true); // every line the link can write, so none of them is let off the secrecy check
    QString shown;          // every text of the password dialog
    tcModalAnswer answer([&](QDialog* d) {
        auto* dlg = qobject_cast<tcPswdEntryDlg*>(d);
        ASSERT_NE(dlg, nullptr);
        EXPECT_FALSE(dlg->change_mode());
        dlg->edit_pswd()->setText("secret");
        dlg->check_remember()->setChecked(true);
        for (QLabel* l : dlg->findChildren<QLabel*>())
            shown += l->text();
        for (QLineEdit* e : dlg->findChildren<QLineEdit*>())
            shown += e->displayText();
        dlg->accept();
    });
    make_connection(); // the real password dialog
    m_conn->set_online(true);
    const bool online = wait_status("Online");
    qInstallMessageHandler(old_handler);
    tc_set_log_debug(false);
    ASSERT_TRUE(online);
    QFile skin_log(m_ctx->log_path);
    ASSERT_TRUE(skin_log.open(QIODevice::ReadOnly));
    const QByteArray diagnostic = skin_log.readAll();
    EXPECT_TRUE(diagnostic.contains("RX MSGID")); // the link did write there
    g_logged += QString::fromLatin1(diagnostic);
    EXPECT_EQ(answer.dialogs(), 1);
    EXPECT_EQ(m_states, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(unit_log_count("login rejected"), 1);
    EXPECT_EQ(unit_log_count("login accepted"), 1);

    // Remembered in the device file, and only as its checksum.
    const uint32_t crc = pswd_checksum("secret");
    EXPECT_EQ(device()->login_checksum(), crc);
    QFile file(device()->file_path());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray saved = file.readAll();
    EXPECT_FALSE(saved.contains("secret"));
    EXPECT_TRUE(file.permissions() == (QFile::ReadOwner | QFile::WriteOwner) ||
                file.permissions() ==
                    (QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser));

    // The checksum is a password equivalent: in no log line, debug line or dialog text.
    for (const QString& form : {QString::number(crc), QString::number(static_cast<int32_t>(crc)),
                                QString::number(crc, 16), QString::number(crc, 16).toUpper()}) {
        SCOPED_TRACE(form.toStdString());
        EXPECT_FALSE(g_logged.contains(form));
        EXPECT_FALSE(shown.contains(form));
    }
    EXPECT_FALSE(shown.contains("secret")); // typed behind password echo

    // The next start: no prompt.
    make_context();
    bool prompted = false;
    tcConnectionHooks hooks;
    hooks.ask_login = [&](uint32_t&, bool&) { return prompted = true, false; };
    make_connection(hooks);
    m_conn->set_online(true);
    ASSERT_TRUE(wait_status("Online"));
    EXPECT_FALSE(prompted);
}

TEST_F(ConnectionTest, CancelledPromptTurnsOnlineOffShowingRejectedThenOffline)
{
    add_device("127.0.131.4");
    start_unit("127.0.131.4", {"--password", "secret"});
    tcModalAnswer answer([](QDialog* d) { d->reject(); });
    make_connection();
    m_conn->set_online(true);
    ASSERT_TRUE(wait_status("Offline"));
    EXPECT_EQ(answer.dialogs(), 1);
    EXPECT_EQ(m_texts, (std::vector<std::string>{"Trying..", "Pending", "Rejected", "Offline"}));
    EXPECT_EQ(m_ctx->status.status_state(), 0); // on-line mode is off
    EXPECT_FALSE(m_ctx->status.online());
    EXPECT_EQ(m_conn->link(), nullptr);
    EXPECT_EQ(m_ctx->link, nullptr);
    EXPECT_EQ(m_ctx->config->get_int("OPTIONS", "ONLINE", 1), 0);
    EXPECT_EQ(device()->login_checksum(), 0u);
}

TEST_F(ConnectionTest, ForceconnectGoesStraightOnlineWithoutLogin)
{
    add_device("127.0.131.5");
    start_unit("127.0.131.5", {"--picture-on-connect"});
    m_ctx->config->set_int("DEVICE", "forceconnect", 1);
    make_connection();
    m_conn->set_online(true);
    ASSERT_TRUE(wait_status("Online"));
    ASSERT_TRUE(wait_for_event([&] { return unit_log_count("rx METER_REQ_MSG") == 1; }));
    EXPECT_EQ(m_texts, (std::vector<std::string>{"Trying..", "Online"}));
    EXPECT_EQ(unit_log_count("rx CONNECT_MSG"), 0);
}

TEST_F(ConnectionTest, UnreachableUnitAlternatesTryingAndOffline)
{
    add_device("127.0.131.6"); // nothing listens there
    make_connection();
    m_conn->set_online(true);
    ASSERT_TRUE(wait_for_event([&] { return m_texts.size() >= 4; }, 20000));
    EXPECT_EQ(m_texts[0], "Trying..");
    EXPECT_EQ(m_texts[1], "Offline");
    EXPECT_EQ(m_texts[2], "Trying..");
    EXPECT_EQ(m_texts[3], "Offline");
    EXPECT_EQ(m_ctx->status.status_state(), 1); // on-line mode on: the alarm look
}

TEST_F(ConnectionTest, OnlineWithoutSelectedDeviceCreatesNoLink)
{
    make_connection();
    m_conn->set_online(true);
    EXPECT_EQ(m_conn->link(), nullptr);
    EXPECT_EQ(m_ctx->link, nullptr);
    EXPECT_TRUE(m_ctx->status.online());
    EXPECT_EQ(m_ctx->status.connection_state(), tcAppStatus::kIdle);
    EXPECT_EQ(m_ctx->status.status_text(), "OffLine ");
    EXPECT_EQ(m_conn->require_online("Preset Save"), -1);
    ASSERT_EQ(m_answers.asked.size(), 1u);
    EXPECT_EQ(m_answers.asked[0].title, "Preset Save");
    EXPECT_EQ(m_answers.asked[0].kind, tcPrompt::Kind::Information);
    EXPECT_EQ(m_answers.asked[0].text, "You must be online to perform this action.");
}

TEST_F(ConnectionTest, LinkLossEmptiesTheDirectoryAndEndsARunningPresetReadAsFailure)
{
    add_device("127.0.131.7");
    start_unit("127.0.131.7", {"--silent-presets", "--panel"});
    int meters_idle = 0;
    tcConnectionHooks hooks;
    hooks.meters_idle = [&] { ++meters_idle; };
    make_connection(hooks);
    go_online();
    m_conn->crc_check();
    const QString preset = m_ctx->status.preset_name();
    ASSERT_NE(preset, "--------");
    ASSERT_TRUE(m_ctx->tables->directory.row(0)->used);
    int summary_changes = 0;
    QObject::connect(&m_ctx->tables->hub, &tcLinkHub::sig_summary_changed, m_conn.get(),
                     [&] { ++summary_changes; });

    // Only the link loss can end this read within the test's deadline. The unit goes away altogether, so
    // no reconnection refills the directory before it is looked at.
    m_ctx->tables->grabber.set_reply_limit_ms(600000);
    QTimer::singleShot(200, [&] { m_unit.stop(); });
    EXPECT_EQ(m_ctx->tables->grabber.grab_preset(0), -1);
    ASSERT_TRUE(wait_for_event([&] { return summary_changes > 0; }));
    for (int slot = 0; slot < tcPresetDirectory::kSlots; ++slot)
        ASSERT_FALSE(m_ctx->tables->directory.row(slot)->used) << slot;
    EXPECT_NE(std::find(m_texts.begin(), m_texts.end(), "Offline"), m_texts.end());
    EXPECT_EQ(m_ctx->status.preset_name(), preset); // kept while the directory is empty
    EXPECT_GE(meters_idle, 1);                      // the meters show no level from a unit that is gone
}

TEST_F(ConnectionTest, PresetDisplayTurnsModifiedAfterAChangeAndBackAfterARecall)
{
    add_device("127.0.131.8");
    start_unit("127.0.131.8");
    make_connection();
    go_online();
    m_conn->crc_check();
    EXPECT_EQ(m_ctx->status.preset_state(), 0);

    // An operator change of a main-group value ("Input HPF Freq S") on the processor shown.
    SETTINGS* set = m_ctx->tables->live.set(m_ctx->tables->live.selected());
    const uint16_t id = 0x0200;
    const uint32_t raw = set->get_raw(id);
    set->set_raw(id, raw == set->get_min_raw(id) ? set->get_max_raw(id) : set->get_min_raw(id), 2);
    m_conn->crc_check();
    EXPECT_EQ(m_ctx->status.preset_state(), 1);

    // The unit takes preset 2: its values and summary come back and the check runs on its own.
    m_conn->link()->send_preset_recall(static_cast<uint16_t>(m_ctx->tables->live.selected()), 1);
    ASSERT_TRUE(wait_for_event([&] { return m_ctx->status.preset_state() == 0; }));
    EXPECT_EQ(m_ctx->status.preset_name(),
              QString::fromLatin1(m_ctx->tables->directory.row(1)->name_text().c_str()));
}

TEST_F(ConnectionTest, VersionDialogQueriesThenShowsTheUnitsLines)
{
    struct Case
    {
        const char* address;
        bool silent; // a unit that never answers
        const char* text1;
    } cases[] = {{"127.0.131.9", true, "Querying version info..."},
                 {"127.0.131.10", false, "Sondrel 8x stand-in unit"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        make_context();
        add_device(c.address);
        std::unique_ptr<SilentUnit> silent;
        if (c.silent) {
            silent = std::make_unique<SilentUnit>(c.address);
            ASSERT_TRUE(silent->ok());
        } else {
            start_unit(c.address);
        }
        m_ctx->config->set_int("DEVICE", "forceconnect", c.silent ? 1 : 0);
        make_connection();
        m_conn->set_online(true);
        ASSERT_TRUE(wait_status("Online"));
        QString version, text1, text3;
        bool text3_shown = false;
        tcModalAnswer answer([&](QDialog* d) {
            auto* dlg = qobject_cast<tcDeviceVersionDlg*>(d);
            ASSERT_NE(dlg, nullptr);
            EXPECT_EQ(dlg->windowTitle(), "Processor Version");
            if (!c.silent)
                wait_for_event([&] { return dlg->text1_label()->text() != "Querying version info..."; });
            version = dlg->version_label()->text();
            text1 = dlg->text1_label()->text();
            text3 = dlg->text3_label()->text();
            text3_shown = !dlg->text3_label()->isHidden();
            dlg->findChild<QPushButton*>("closeButton")->click();
        });
        m_conn->version_dialog();
        EXPECT_EQ(answer.dialogs(), 1);
        EXPECT_EQ(text1, c.text1);
        if (!c.silent) {
            EXPECT_TRUE(version.startsWith("Version: "));
            EXPECT_NE(version, "Version: 0.0.0");
            EXPECT_EQ(text3, "DSP firmware 3.2 (simulated)");
            EXPECT_TRUE(text3_shown);
        }
        m_conn.reset();
        m_unit.stop();
    }
}

TEST(VersionDialog, EmptyThirdTextIsHidden)
{
    test_app();
    tcVersionRecord record;
    uint8_t message[kVersionRecordSize] = {};
    le_put16(message + kVersionMajorOffset, 2);
    le_put16(message + kVersionMinorOffset, 7);
    le_put16(message + kVersionBuildOffset, 31);
    std::memcpy(message + kVersionText1Offset, "Unit", 4);
    record.set_from_message(message, sizeof(message));
    tcDeviceVersionDlg dlg(nullptr, record);
    EXPECT_EQ(dlg.text1_label()->text(), "Querying version info...");
    dlg.show();
    dlg.slot_recv_version();
    EXPECT_EQ(dlg.version_label()->text(), "Version: 2.7.31");
    EXPECT_EQ(dlg.text1_label()->text(), "Unit");
    EXPECT_TRUE(dlg.text3_label()->isHidden());
}

TEST_F(ConnectionTest, VersionAndPasswordNeedTheConsoleOnline)
{
    make_connection();
    m_conn->version_dialog();
    m_conn->password_dialog();
    EXPECT_EQ(m_answers.texts(), "Sondrel Version / You must be online to perform this action. | "
                                 "Password Update / You must be online to perform this action.");
}

TEST_F(ConnectionTest, PasswordChangeWithoutRememberLeavesTheDeviceFileSoTheNextLoginPrompts)
{
    add_device("127.0.131.11");
    device()->remember_login(pswd_checksum("secret"));
    start_unit("127.0.131.11", {"--password", "secret"});
    int prompts = 0;
    tcConnectionHooks hooks;
    hooks.ask_new_password = [](uint32_t current, uint32_t& checksum, bool& remember) {
        EXPECT_EQ(current, pswd_checksum("secret")); // the unit's, as reported in its globals
        checksum = pswd_checksum("newer");
        remember = false;
        return true;
    };
    hooks.ask_login = [&](uint32_t&, bool&) { return ++prompts, false; };
    make_connection(hooks);
    // The globals' dirty path as the main window wires it: a marked change is sent at once.
    tcDirtyListener listener;
    listener.user = m_ctx.get();
    listener.map_globals_dirty = [](void* user, int) {
        auto* ctx = static_cast<tcAppContext*>(user);
        QMetaObject::invokeMethod(qApp, [ctx] {
            if (ctx->link)
                ctx->link->send_globals(ctx->tables->map_globals);
        });
    };
    m_ctx->tables->router.set_listener(listener);
    go_online();
    m_conn->password_dialog();
    ASSERT_TRUE(wait_for_event([&] { return unit_log_count("rx GLOBALS_MSG") == 1; }));
    EXPECT_EQ(device()->login_checksum(), pswd_checksum("secret"));

    // Off and on again: the unit now wants the new password, the file still holds the old one.
    m_conn->set_online(false);
    m_conn->set_online(true);
    ASSERT_TRUE(wait_for_event([&] { return prompts == 1; }));
    EXPECT_EQ(unit_log_count("login rejected"), 1);
}

TEST_F(ConnectionTest, OnLineModeIsWrittenOnlyWhenItChanges)
{
    // Start-up applies the stored mode: the same value is not written back; a new one is written at once.
    struct Case
    {
        const char* what;
        const char* stored; // the store's lines for the mode
        bool rewritten;
    };
    const Case cases[] = {{"stored off, applied off", "<OPTIONS ONLINE=\"0\"/>", false},
                          {"stored on, turned off", "<OPTIONS ONLINE=\"1\"/>", true},
                          {"not stored yet, off", "", true}};
    const QString path = m_ctx->folders.data.filePath("Sondrel_zephan.ini");
    const QByteArray mark = "<!-- written by hand -->";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_conn.reset();
        m_ctx.reset();
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("<?xml version=\"1.0\"?>\n<INI>\n" + QByteArray(c.stored) + "\n</INI>\n" + mark + "\n");
        file.close();
        make_context();
        make_connection();
        m_conn->set_online(false);
        EXPECT_FALSE(m_ctx->config->is_dirty());
        EXPECT_EQ(tcConfigStore(path).get_int("OPTIONS", "ONLINE", -1), 0);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(!file.readAll().contains(mark), c.rewritten);
        file.close();
    }
}
