// Preset grabber and pusher against a loopback unit: complete reads and stores, a silent unit, a dropped
// link and a link that is down from the start all end the wait with the right answer.
#include "link/tcPresetTransfer.h"
#include "link/tcWire.h"
#include "tcLinkFixture.h"

#include "model/tcSettings.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <mutex>

namespace {
auto* const g_qt = ::testing::AddGlobalTestEnvironment(new tcQtEnvironment);

using Bytes = std::vector<uint8_t>;

// The unit's side of the test: cuts what the console sends into frames and answers them on the server
// thread with the handler the test sets.
class UnitSide : public tcIddApGui::tcCmndRecvState
{
public:
    using Handler = std::function<void(const uint8_t*)>;

    explicit UnitSide(tcLoopbackServer& server) : m_server(server)
    {
        server.on_bytes([this](const Bytes& b) { feed(b.data(), static_cast<int>(b.size())); });
    }
    ~UnitSide() override { m_server.on_bytes(nullptr); }

    void answer_with(Handler h)
    {
        std::lock_guard<std::mutex> hold(m_mutex);
        m_handler = std::move(h);
    }

protected:
    void dispatch_message(const uint8_t* m) override
    {
        std::lock_guard<std::mutex> hold(m_mutex);
        if (m_handler)
            m_handler(m);
    }

private:
    tcLoopbackServer& m_server;
    std::mutex m_mutex;
    Handler m_handler;
};

Bytes bytes_of(const tcFrame& f, int length)
{
    return Bytes(f.data(), f.data() + length);
}

// One PSET_MSG part for slot with the given (id, value) entries.
Bytes preset_part(uint8_t slot, int part, int parts,
                  std::initializer_list<std::pair<uint16_t, uint32_t>> entries)
{
    tcFrame f(PSET_MSG);
    f[kPsetSlotOffset] = slot;
    f[kPsetPartOffset] = static_cast<uint8_t>(part);
    f[kPsetPartsOffset] = static_cast<uint8_t>(parts);
    int n = 0;
    for (const auto& e : entries)
        put_param_entry(f.data(), kPsetEntriesOffset, n++, e.first, e.second);
    f[kPsetCountOffset] = static_cast<uint8_t>(n);
    return bytes_of(f, f.finish(kPsetMsgLength));
}

uint32_t bits(float v)
{
    uint32_t u;
    std::memcpy(&u, &v, 4);
    return u;
}

class TransferTest : public tcLinkOnLoopback
{
protected:
    void TearDown() override
    {
        m_unit.answer_with(nullptr);
        tcLinkOnLoopback::TearDown();
    }

    UnitSide m_unit{m_server};
};
} // namespace

TEST_F(TransferTest, GrabCollectsEveryPartOfTheAskedPreset)
{
    m_unit.answer_with([&](const uint8_t* m) {
        if (frame_id(m) != PSET_REQ_MSG)
            return;
        const uint8_t slot = m[kPsetReqSlotOffset];
        // A part of another preset first: nobody asked for it.
        m_server.send(preset_part(slot + 1, 1, 1, {{0x1202, 1}}));
        m_server.send(preset_part(slot, 1, 2, {{0x0180, bits(-10.0f)}}));
        m_server.send(preset_part(slot, 2, 2, {{0x1202, 9}}));
    });
    SETTINGS out;
    EXPECT_EQ(m_mirror.grabber.grab_preset(17, &out), 0);
    EXPECT_FLOAT_EQ(out.get_value(0x0180), -10.0f);
    EXPECT_EQ(out.get_int(0x1202), 9u);
    EXPECT_EQ(m_mirror.grabber.awaited(), tcTransferWait::kNoSlot);
    EXPECT_EQ(m_mirror.grabber.grab_preset(255, &out), -1);
}

TEST_F(TransferTest, GrabFailsWhenTheUnitIsSilentOrTheLinkGoes)
{
    SETTINGS out;
    out.set_int(0x1202, 3, 0);
    m_mirror.grabber.set_reply_limit_ms(300);
    EXPECT_EQ(m_mirror.grabber.grab_preset(4, &out), -1); // nobody answers within the limit
    EXPECT_EQ(out.get_int(0x1202), 3u);

    m_unit.answer_with([&](const uint8_t* m) {
        if (frame_id(m) == PSET_REQ_MSG)
            m_server.drop();
    });
    m_mirror.grabber.set_reply_limit_ms(tcTransferWait::kReplyLimitMs);
    EXPECT_EQ(m_mirror.grabber.grab_preset(4, &out), -1);

    m_mirror.link = nullptr; // off line: nothing is asked
    m_server.clear_received();
    EXPECT_EQ(m_mirror.grabber.grab_preset(4, &out), -1);
    EXPECT_EQ(m_server.received_size(), 0u);
}

TEST_F(TransferTest, AReleaseWithoutTheAnswerIsNotASuccess)
{
    // The main window releases waits when a link drops; when that release reaches a wait that began
    // on the next connection, the preset or echo still has not come and must not count as arrived.
    m_unit.answer_with([&](const uint8_t* m) {
        if (frame_id(m) == PSET_REQ_MSG)
            m_mirror.grabber.set_done();
        else if (frame_id(m) == PSET_SUM_MSG)
            m_mirror.pusher.set_done();
    });
    SETTINGS out;
    out.set_int(0x1202, 3, 0);
    EXPECT_EQ(m_mirror.grabber.grab_preset(6, &out), -1);
    EXPECT_EQ(out.get_int(0x1202), 3u);
    SETTINGS set;
    tcPresetSummary summary;
    EXPECT_EQ(m_mirror.pusher.push_preset(7, set, summary), -1);
}

TEST_F(TransferTest, PushWaitsForTheEchoOfItsSlot)
{
    m_unit.answer_with([&](const uint8_t* m) {
        if (frame_id(m) != PSET_SUM_MSG)
            return;
        // The unit stores the preset and echoes the slot's summary.
        tcFrame echo(PSET_SUM_MSG);
        echo[kListCountOffset] = 1;
        std::memcpy(echo.data() + kListEntriesOffset, m + kListEntriesOffset, kSummaryEntrySize);
        m_server.send(bytes_of(echo, echo.finish(kListEntriesOffset + kSummaryEntrySize)));
    });
    SETTINGS set;
    tcPresetSummary summary;
    summary.set_name("Late Night");
    EXPECT_EQ(m_mirror.pusher.push_preset(22, set, summary), 0);
    EXPECT_EQ(std::string(m_mirror.directory.row(22)->name_text().c_str()), "Late Night");
    EXPECT_EQ(m_mirror.pusher.push_preset(80, set, summary), -1);

    m_unit.answer_with(nullptr); // the echo does not come
    m_mirror.pusher.set_reply_limit_ms(300);
    EXPECT_EQ(m_mirror.pusher.push_preset(23, set, summary), -1);
}
