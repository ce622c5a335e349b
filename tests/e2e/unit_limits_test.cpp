// The stand-in unit at its limits: a full state folder (no store is acknowledged that a kill -9 then
// loses, and stores are acknowledged again once space returns), a console that resets its connection
// while its login is answered, and a console that asks and never reads.
#include "unit_fixture.h"

#include "common/full_disk.h"

#include "base/tcLe.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <map>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Fills the disk, then gives the last page back: what is left is that page and whatever room the files
// already there have in their last pages, so the journal takes a few more records and then none.
bool fill_all_but_a_page(tcTmpfsMount& disk)
{
    if (!disk.fill())
        return false;
    std::string filler = disk.path(".filler").toStdString(); // the helper's filler file
    const off_t page = ::sysconf(_SC_PAGESIZE);
    struct stat st = {};
    return ::stat(filler.c_str(), &st) == 0 &&
           ::truncate(filler.c_str(), (st.st_size / page - 1) * page) == 0;
}

// Whether the journal is a row of whole records (u32 length of what follows, then that many bytes).
bool ends_on_whole_record(const std::string& journal)
{
    std::ifstream in(journal, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    size_t at = 0;
    while (at + 4 <= bytes.size())
        at += 4 + le_get32(bytes.data() + at);
    return at == bytes.size();
}

using UnitLimitsTest = tcUnitFixture;

// The names of the used slots in the picture that follows a login (it ends with the globals).
std::map<int, std::string> picture_names(tcUnitClient& c)
{
    std::map<int, std::string> names;
    for (tcBytes f = c.next(); !f.empty() && frame_id(f.data()) != GLOBALS_MSG; f = c.next()) {
        if (frame_id(f.data()) != PSET_SUM_MSG)
            continue;
        for (int i = 0; i < f[kListCountOffset]; ++i) {
            const uint8_t* e = f.data() + kListEntriesOffset + i * kSummaryEntrySize;
            if (e[kSumUsed])
                names[e[kSumSlot]] = std::string(reinterpret_cast<const char*>(e + kSumName),
                                                 strnlen(reinterpret_cast<const char*>(e + kSumName), 40));
        }
    }
    return names;
}

// Stores a one-value preset named `name` into a slot (0-based) and asks for the version right behind it.
// Answers come in order, so the store was acknowledged when its summary echo came before the version.
bool store(tcUnitClient& c, int slot, const std::string& name)
{
    tcFrame part(PSET_MSG);
    part[kPsetSlotOffset] = static_cast<uint8_t>(slot);
    part[kPsetPartOffset] = 1;
    part[kPsetPartsOffset] = 1;
    part[kPsetCountOffset] = 1;
    put_param_entry(part.data(), kPsetEntriesOffset, 0, 0x0102, 0xC0400000); // Input Gain -3.0 dB
    tcFrame sum(PSET_SUM_MSG);
    sum[kListCountOffset] = 1;
    sum[kListEntriesOffset + kSumSlot] = static_cast<uint8_t>(slot);
    std::memcpy(sum.data() + kListEntriesOffset + kSumName, name.data(), name.size());
    sum[kListEntriesOffset + kSumUsed] = 1;
    tcFrame version(VERSION_REQ_MSG);
    EXPECT_TRUE(c.send_frame(part, kPsetMsgLength) && c.send_frame(sum, kPsetSumMsgLength) &&
                c.send_frame(version, kPlainMsgLength));
    bool echoed = false;
    for (tcBytes f = c.next(); !f.empty(); f = c.next()) {
        if (frame_id(f.data()) == VERSION_MSG)
            return echoed;
        echoed = echoed || (frame_id(f.data()) == PSET_SUM_MSG && f[kListEntriesOffset + kSumSlot] == slot);
    }
    ADD_FAILURE() << "no version answer after the store into slot " << slot + 1;
    return false;
}

TEST_F(UnitLimitsTest, FullStateFolderNeverLosesAnAcknowledgedStore)
{
    tcTmpfsMount disk(512);
    if (!disk.ok())
        GTEST_SKIP() << "no small disk for the state folder: " << disk.skip_reason();
    std::string state = disk.path("unit.state").toStdString();
    start({"--state", state});
    tcUnitClient console;
    ASSERT_TRUE(console.connect_to(m_unit.port()));
    ASSERT_EQ(login(console, 0), kConnectAccepted);
    std::map<int, std::string> before = picture_names(console);
    ASSERT_EQ(before.size(), 12u); // the factory presets

    // Full disk: the journal takes a few stores, then none. Each is acknowledged or not, never half.
    ASSERT_TRUE(fill_all_but_a_page(disk));
    std::map<int, std::string> expected = before;
    int acknowledged = 0, refused = 0;
    for (int slot = 0; slot < 60; ++slot) {
        std::string name = "Full " + std::to_string(slot + 1);
        if (store(console, slot, name)) {
            expected[slot] = name;
            ++acknowledged;
        } else {
            ++refused;
        }
    }
    std::printf("full disk: %d stores acknowledged, %d refused\n", acknowledged, refused);
    EXPECT_GE(acknowledged, 3) << log(); // four or five records fit in the page
    EXPECT_GE(refused, 40);
    EXPECT_TRUE(ends_on_whole_record(state + ".journal"));
    EXPECT_EQ(count_of(log(), "state not saved"), 1) << log(); // the reason, once

    // Space returns: every store is acknowledged again.
    disk.unfill();
    for (int slot = 60; slot < 80; ++slot) {
        std::string name = "Later " + std::to_string(slot + 1);
        EXPECT_TRUE(store(console, slot, name)) << slot + 1;
        expected[slot] = name;
    }

    // Killed before any synced save could help: the restarted unit has exactly what it acknowledged.
    ::kill(m_unit.pid(), SIGKILL);
    m_unit.stop();
    start({"--state", state});
    ASSERT_TRUE(console.connect_to(m_unit.port()));
    ASSERT_EQ(login(console, 0), kConnectAccepted);
    EXPECT_EQ(picture_names(console), expected);
}

TEST_F(UnitLimitsTest, ConsoleResetWhileItsLoginIsAnsweredLeavesTheUnitWhole)
{
    // The unit's standard error too: a sanitizer build reports there.
    std::string errors = scratch("stderr.log");
    m_unit.set_log_file(errors);
    start({});
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(m_unit.port());
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    tcFrame connect(CONNECT_MSG);
    connect.finish(kConnectMsgLength);
    const int kRounds = 300;
    for (int i = 0; i < kRounds; ++i) {
        // The login and, right behind it, a reset: the unit reads the login and finds the connection gone
        // while it answers.
        int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        ASSERT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof(a)), 0) << std::strerror(errno);
        ASSERT_EQ(::send(fd, connect.data(), kConnectMsgLength, MSG_NOSIGNAL), kConnectMsgLength);
        linger reset = {1, 0};
        ::setsockopt(fd, SOL_SOCKET, SO_LINGER, &reset, sizeof(reset));
        ::close(fd);
        ASSERT_TRUE(wait_until([&] { return count_of(log(), "console disconnected") == i + 1; }))
            << "round " << i << "\n"
            << log();
    }
    tcUnitClient console;
    ASSERT_TRUE(console.connect_to(m_unit.port()));
    EXPECT_EQ(login(console, 0), kConnectAccepted);
    EXPECT_FALSE(picture_names(console).empty());
    std::ifstream in(errors);
    std::string reports((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(reports.find("Sanitizer"), std::string::npos) << reports;
    EXPECT_EQ(reports.find("runtime error"), std::string::npos) << reports;
}

// The unit's resident memory in KB, from /proc; -1 when it cannot be read.
long resident_kb(pid_t pid)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(in, line);)
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stol(line.substr(6));
    return -1;
}

TEST_F(UnitLimitsTest, ConsoleThatNeverReadsKeepsTheUnitSmallAndLosesThePlace)
{
    start({"--idle-limit-ms", "2000"});
    tcUnitClient deaf;
    ASSERT_TRUE(deaf.connect_to(m_unit.port()));
    ASSERT_EQ(login(deaf, 0), kConnectAccepted);
    ASSERT_FALSE(picture_names(deaf).empty());
    long baseline = resident_kb(m_unit.pid());
    ASSERT_GT(baseline, 0);

    // 50,000 preset reads would be 40 MB of answers. The unit stops reading them once 1 MB waits (and
    // says so), so they fill the socket buffers: the sending stops when it finds no room after that.
    tcFrame request(PSET_REQ_MSG);
    request.finish(kPsetReqMsgLength);
    std::vector<uint8_t> requests;
    for (int i = 0; i < 50000; ++i)
        requests.insert(requests.end(), request.data(), request.data() + kPsetReqMsgLength);
    int fd = deaf.fd();
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    size_t sent = 0;
    while (sent < requests.size()) {
        ssize_t n = ::send(fd, requests.data() + sent, requests.size() - sent, MSG_NOSIGNAL);
        if (n > 0) {
            sent += static_cast<size_t>(n);
            continue;
        }
        ASSERT_TRUE(n < 0 && errno == EAGAIN) << std::strerror(errno);
        if (log().find("does not take its answers") != std::string::npos)
            break;
        pollfd p = {fd, POLLOUT, 0};
        ASSERT_EQ(::poll(&p, 1, 10000), 1) << "the unit took no requests, and said nothing\n" << log();
    }
    ASSERT_TRUE(wait_until([&] { return log().find("does not take its answers") != std::string::npos; }))
        << "all " << sent / kPsetReqMsgLength << " requests taken";
    long grown = resident_kb(m_unit.pid()) - baseline;
    std::printf("unit resident memory: %ld KB after the login, %ld KB more with %zu requests sent\n",
                baseline, grown, sent / kPsetReqMsgLength);
    EXPECT_LT(grown, 16 * 1024) << "KB more than after the login, " << sent / kPsetReqMsgLength
                                << " requests sent";
    EXPECT_EQ(count_of(log(), "does not take its answers"), 1) << log();

    // Nothing drains: closed after the idle limit, and the place is free for the next console.
    ASSERT_TRUE(wait_until([&] { return log().find("console disconnected") != std::string::npos; }));
    EXPECT_NE(log().find("console disconnected: the console read nothing for 2000 ms"), std::string::npos)
        << log();
    tcUnitClient console;
    ASSERT_TRUE(console.connect_to(m_unit.port()));
    EXPECT_EQ(login(console, 0), kConnectAccepted);
    EXPECT_FALSE(picture_names(console).empty());
}

} // namespace
